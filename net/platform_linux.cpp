// SPDX-License-Identifier: Apache-2.0
// The network layer on Linux: batched receive straight from the descriptor,
// the kernel's own drop count, eventfd bells and the scheduler's wake-up hint.
// Sending is shared with the portable build (platform_named_adapter.cpp).
#include "net/platform.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "net/sched_attributes.h"

namespace vantor::platform {

// ---- The reply port

struct ReplySocket::State {
    int fd = -1;
    // Made with the socket's owner, not with the socket, so a Wake that comes
    // before Open, or while it runs, is neither lost nor a race.
    int wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // recvmmsg's description of the batch's buffers, made once: they stay
    // where they are, and the kernel writes only the lengths.
    std::array<mmsghdr, ReplySocket::Batch> messages{};
    std::array<iovec, ReplySocket::Batch> vectors{};
    // Room for each datagram's arrival interface (IP_PKTINFO), the only
    // control message asked for.
    static constexpr std::size_t ControlRoom = CMSG_SPACE(sizeof(in_pktinfo));
    alignas(cmsghdr) std::array<std::array<unsigned char, ControlRoom>, ReplySocket::Batch> controls{};
};

ReplySocket::ReplySocket() : state_(std::make_unique<State>())
{
    for (std::size_t i = 0; i < Batch; ++i) {
        state_->vectors[i] = {buffer(i), ReceiveBufferSize};
        state_->messages[i].msg_hdr.msg_iov = &state_->vectors[i];
        state_->messages[i].msg_hdr.msg_iovlen = 1;
        state_->messages[i].msg_hdr.msg_control = state_->controls[i].data();
    }
}

ReplySocket::~ReplySocket()
{
    Close();
    if (state_->wakeFd >= 0) ::close(state_->wakeFd);
}

std::optional<DatagramReceiver::OpenFailure> ReplySocket::Open(const DatagramReceiver::Options& options)
{
    using Error = DatagramReceiver::OpenError;
    const auto fail = [this](Error step) {
        const int error = errno;
        Close();
        return DatagramReceiver::OpenFailure{step, error};
    };
    Close();
    state_->fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (state_->fd < 0) return fail(Error::Socket);

    const int on = 1;
    if (::setsockopt(state_->fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) return fail(Error::SetOption);
    // Which adapter each answer came through, so a choice of adapters holds
    // for answers too.
    if (::setsockopt(state_->fd, IPPROTO_IP, IP_PKTINFO, &on, sizeof on) != 0) return fail(Error::SetOption);
    // Best effort: a bigger buffer only helps, and the system caps it anyway.
    ::setsockopt(state_->fd, SOL_SOCKET, SO_RCVBUF, &options.receiveBufferBytes, sizeof options.receiveBufferBytes);

    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(options.port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    // No address reuse: a second program on the reply port must be told, not
    // silently share the replies.
    if (::bind(state_->fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) return fail(Error::Bind);
    ::fcntl(state_->fd, F_SETFL, ::fcntl(state_->fd, F_GETFL) | O_NONBLOCK);
    return std::nullopt;
}

void ReplySocket::Close()
{
    if (state_->fd >= 0) ::close(state_->fd);
    state_->fd = -1;
}

bool ReplySocket::isOpen() const
{
    return state_->fd >= 0;
}

int ReplySocket::receiveBufferBytes() const
{
    int size = 0;
    socklen_t length = sizeof size;
    if (state_->fd < 0 || ::getsockopt(state_->fd, SOL_SOCKET, SO_RCVBUF, &size, &length) != 0) return 0;
    return size;
}

void ReplySocket::Wait(int timeoutMs)
{
    const int wakeFd = state_->wakeFd;
    std::array<pollfd, 2> fds{{{state_->fd, POLLIN, 0}, {wakeFd, POLLIN, 0}}};
    const nfds_t count = wakeFd >= 0 ? 2 : 1;
    if (::poll(fds.data(), count, timeoutMs) > 0 && wakeFd >= 0 && (fds[1].revents & POLLIN)) {
        std::uint64_t value = 0;
        [[maybe_unused]] auto n = ::read(wakeFd, &value, sizeof value);
    }
}

void ReplySocket::Wake()
{
    if (state_->wakeFd < 0) return;
    const std::uint64_t one = 1;
    [[maybe_unused]] auto n = ::write(state_->wakeFd, &one, sizeof one);
}

std::size_t ReplySocket::Receive()
{
    // The kernel shortens each control length to what it wrote.
    for (mmsghdr& m : state_->messages) m.msg_hdr.msg_controllen = State::ControlRoom;
    const int n = ::recvmmsg(state_->fd, state_->messages.data(), Batch, MSG_DONTWAIT, nullptr);
    if (n <= 0) return 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        lengths_[i] = std::min<std::size_t>(state_->messages[i].msg_len, ReceiveBufferSize);
        interfaces_[i] = 0;
        msghdr& header = state_->messages[i].msg_hdr;
        for (cmsghdr* c = CMSG_FIRSTHDR(&header); c != nullptr; c = CMSG_NXTHDR(&header, c)) {
            if (c->cmsg_level != IPPROTO_IP || c->cmsg_type != IP_PKTINFO) continue;
            in_pktinfo info{};
            std::memcpy(&info, CMSG_DATA(c), sizeof info);
            interfaces_[i] = info.ipi_ifindex;
        }
    }
    return static_cast<std::size_t>(n);
}

std::optional<std::uint32_t> ReplySocket::dropped() const
{
    std::array<std::uint32_t, SK_MEMINFO_VARS> memory{};
    socklen_t length = sizeof memory;
    if (state_->fd < 0 || ::getsockopt(state_->fd, SOL_SOCKET, SO_MEMINFO, memory.data(), &length) != 0 ||
        length < (SK_MEMINFO_DROPS + 1) * sizeof(std::uint32_t)) {
        return std::nullopt;
    }
    return memory[SK_MEMINFO_DROPS];
}

// ---- The bell: an eventfd, so the hand-over is a plain lock and descriptor
// pair that every tool can see.

struct Bell::State {
    int fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    std::unique_ptr<QSocketNotifier> notifier;
};

Bell::Bell(QObject* owner, std::function<void()> answer) : state_(std::make_unique<State>())
{
    state_->notifier = std::make_unique<QSocketNotifier>(state_->fd, QSocketNotifier::Read, owner);
    QObject::connect(state_->notifier.get(), &QSocketNotifier::activated, owner,
                     [fd = state_->fd, answer = std::move(answer)] {
                         std::uint64_t count = 0;
                         [[maybe_unused]] auto n = ::read(fd, &count, sizeof count);
                         answer();
                     });
}

Bell::~Bell()
{
    state_->notifier.reset();
    if (state_->fd >= 0) ::close(state_->fd);
}

void Bell::Ring()
{
    const std::uint64_t one = 1;
    [[maybe_unused]] auto n = ::write(state_->fd, &one, sizeof one);
}

// ---- Sockets Qt opened

bool AllowBroadcast(qintptr socketDescriptor)
{
    const int on = 1;
    return ::setsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_BROADCAST, &on, sizeof on) == 0;
}

// ---- The adapters

std::optional<std::vector<int>> DhcpAdapterIndexes()
{
    return std::nullopt;  // only an address's lifetime tells
}

std::optional<std::vector<AddressStateFact>> AddressStates()
{
    // IPv4 has no duplicate address detection in the kernel: an address
    // that is listed can be sent from.
    return std::nullopt;
}

// ---- The listener thread

bool AskForShortWakeupLatency()
{
    const pid_t tid = static_cast<pid_t>(::syscall(SYS_gettid));
    // The call sets nice as well: keep the thread's own.
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
    if (nice == -1 && errno != 0) return false;
    if (::sched_getscheduler(tid) != SCHED_OTHER) return false;

    SchedAttributes attributes{};
    attributes.size = sizeof attributes;
    attributes.policy = SCHED_OTHER;
    attributes.nice = nice;
    attributes.runtime = WakeupSliceNs;
    // Kernels before 6.12 ignore the slice of a normal thread, harmlessly.
    return ::syscall(SYS_sched_setattr, tid, &attributes, 0u) == 0;
}

void NameThisThread(const char* name)
{
    pthread_setname_np(pthread_self(), name);
}

}  // namespace vantor::platform
