// SPDX-License-Identifier: Apache-2.0
#include "batch_send.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace vantor::sim::platform {

std::optional<SendOutcome> SendBroadcastBatch(qintptr descriptor, int interfaceIndex,
                                              std::span<const Bytes> datagrams, quint16 port)
{
    // The kernel takes at most this many per call (UIO_MAXIOV); fewer keeps
    // the arrays on the stack.
    constexpr std::size_t PerCall = 64;
    const int fd = static_cast<int>(descriptor);
    if (fd < 0) return std::nullopt;

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_BROADCAST);
    in_pktinfo via{};
    via.ipi_ifindex = interfaceIndex;
    alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(in_pktinfo))> control{};
    {
        msghdr shape{};
        shape.msg_control = control.data();
        shape.msg_controllen = control.size();
        cmsghdr* c = CMSG_FIRSTHDR(&shape);
        c->cmsg_level = IPPROTO_IP;
        c->cmsg_type = IP_PKTINFO;
        c->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
        std::memcpy(CMSG_DATA(c), &via, sizeof via);
    }

    SendOutcome outcome;
    std::array<mmsghdr, PerCall> messages{};
    std::array<iovec, PerCall> parts{};
    while (outcome.sent < datagrams.size()) {
        const std::size_t n = std::min(PerCall, datagrams.size() - outcome.sent);
        for (std::size_t i = 0; i < n; ++i) {
            const Bytes& bytes = datagrams[outcome.sent + i];
            // The kernel only reads through these pointers.
            parts[i] = {const_cast<std::uint8_t*>(bytes.data()), bytes.size()};
            msghdr& h = messages[i].msg_hdr;
            h = {};
            h.msg_name = &to;
            h.msg_namelen = sizeof to;
            h.msg_iov = &parts[i];
            h.msg_iovlen = 1;
            h.msg_control = control.data();
            h.msg_controllen = control.size();
        }
        const int done = ::sendmmsg(fd, messages.data(), static_cast<unsigned>(n), MSG_DONTWAIT);
        if (done > 0) {
            outcome.sent += static_cast<std::size_t>(done);
            continue;
        }
        if (done < 0 && errno == EINTR) continue;
        // A refusal after the first of a call shows on the next call, as
        // the refusal of the first: this one.
        const int error = done < 0 ? errno : EAGAIN;
        outcome.failure = QString::fromLocal8Bit(std::strerror(error));
        outcome.failurePermanent = error == EMSGSIZE;
        break;
    }
    return outcome;
}

}  // namespace vantor::sim::platform
