// SPDX-License-Identifier: Apache-2.0
#include "batch_send.h"

namespace vantor::sim::platform {

// Reports that batching is unavailable, so the caller sends each datagram singly.
std::optional<SendOutcome> SendBroadcastBatch(qintptr, int, std::span<const Bytes>, quint16)
{
    // An absent result differs from an outcome with nothing sent, which would mean a refusal.
    return std::nullopt;
}

}  // namespace vantor::sim::platform
