#include "datagram_receiver.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#ifdef __linux__
#include <linux/sock_diag.h>
#include <sys/eventfd.h>
#endif

namespace vantor {
namespace {

constexpr std::size_t Batch = 64;

}  // namespace

DatagramReceiver::~DatagramReceiver()
{
    Close();
}

std::optional<DatagramReceiver::OpenError> DatagramReceiver::Open(const Options& options)
{
    Close();
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (fd_ < 0) return OpenError::Socket;

    const int on = 1;
    if (::setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
        Close();
        return OpenError::SetOption;
    }
    // Best effort: a bigger buffer only helps, and the system caps it anyway.
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &options.receiveBufferBytes, sizeof options.receiveBufferBytes);

    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(options.port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    // No address reuse: a second program on the reply port must be told, not
    // silently share the replies.
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        Close();
        return OpenError::Bind;
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);

#ifdef __linux__
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
#endif
    buffers_.assign(Batch * ReceiveBufferSize, 0);
    systemDropped_ = 0;
    return std::nullopt;
}

void DatagramReceiver::Close()
{
    if (fd_ >= 0) ::close(fd_);
    if (wakeFd_ >= 0) ::close(wakeFd_);
    fd_ = -1;
    wakeFd_ = -1;
}

int DatagramReceiver::receiveBufferBytes() const
{
    int size = 0;
    socklen_t length = sizeof size;
    if (fd_ < 0 || ::getsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &size, &length) != 0) return 0;
    return size;
}

void DatagramReceiver::Wait(int timeoutMs)
{
    std::array<pollfd, 2> fds{{{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}}};
    const nfds_t count = wakeFd_ >= 0 ? 2 : 1;
    if (::poll(fds.data(), count, timeoutMs) > 0 && wakeFd_ >= 0 && (fds[1].revents & POLLIN)) {
        std::uint64_t value = 0;
        [[maybe_unused]] auto n = ::read(wakeFd_, &value, sizeof value);
    }
}

void DatagramReceiver::Wake()
{
    if (wakeFd_ < 0) return;
    const std::uint64_t one = 1;
    [[maybe_unused]] auto n = ::write(wakeFd_, &one, sizeof one);
}

std::size_t DatagramReceiver::Drain(const std::function<void(ByteView)>& each)
{
    if (fd_ < 0) return 0;
    std::size_t total = 0;
#ifdef __linux__
    std::array<mmsghdr, Batch> messages{};
    std::array<iovec, Batch> vectors{};
    for (;;) {
        for (std::size_t i = 0; i < Batch; ++i) {
            vectors[i] = {buffers_.data() + i * ReceiveBufferSize, ReceiveBufferSize};
            messages[i].msg_hdr = {};
            messages[i].msg_hdr.msg_iov = &vectors[i];
            messages[i].msg_hdr.msg_iovlen = 1;
        }
        const int n = ::recvmmsg(fd_, messages.data(), Batch, MSG_DONTWAIT, nullptr);
        if (n <= 0) break;
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
            // A datagram longer than the buffer arrives cut to it and is
            // judged by what fits.
            const std::size_t length = std::min<std::size_t>(messages[i].msg_len, ReceiveBufferSize);
            each(ByteView(buffers_.data() + i * ReceiveBufferSize, length));
        }
        total += static_cast<std::size_t>(n);
        if (static_cast<std::size_t>(n) < Batch) break;
    }
    // Read after the queue is empty, from the socket itself: a count carried
    // by the datagrams would miss the last ones lost, with none after them.
    std::array<std::uint32_t, SK_MEMINFO_VARS> memory{};
    socklen_t length = sizeof memory;
    if (::getsockopt(fd_, SOL_SOCKET, SO_MEMINFO, memory.data(), &length) == 0 &&
        length >= (SK_MEMINFO_DROPS + 1) * sizeof(std::uint32_t)) {
        systemDropped_ = memory[SK_MEMINFO_DROPS];
    }
#else
    for (;;) {
        const ssize_t n = ::recv(fd_, buffers_.data(), ReceiveBufferSize, MSG_DONTWAIT);
        if (n < 0) break;
        each(ByteView(buffers_.data(), static_cast<std::size_t>(n)));
        ++total;
    }
#endif
    return total;
}

}  // namespace vantor
