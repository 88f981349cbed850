// SPDX-License-Identifier: Apache-2.0
// Many broadcasts in one system call, one file per platform:
// batch_send_linux.cpp, batch_send_portable.cpp (where the system has no such
// call, or the portable build is asked for).
#pragma once

#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <optional>
#include <span>

#include "protocol/types.h"

namespace vantor::sim {

struct SendOutcome {
    std::size_t sent = 0;  // the first `sent` left, in order
    // Why the next one did not; empty when all left.
    QString failure;
    // The next one can never leave (too large); otherwise the system
    // was only full for the moment.
    bool failurePermanent = false;
};

namespace platform {

// Sends `datagrams` to the limited broadcast address and `port` from the
// socket `descriptor`, out of the interface `interfaceIndex`, without
// blocking. Absent when this platform cannot send them so: the caller then
// sends them one at a time.
std::optional<SendOutcome> SendBroadcastBatch(qintptr descriptor, int interfaceIndex,
                                              std::span<const Bytes> datagrams, quint16 port);

}  // namespace platform
}  // namespace vantor::sim
