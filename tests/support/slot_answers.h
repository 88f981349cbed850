// SPDX-License-Identifier: Apache-2.0
// Answers as the listener leaves them in the reply slot, for the tool
// dialogs' tests.
#pragma once

#include <string>

#include "net/reply_slot.h"

namespace vantor::testing {

inline PingReplyResult PingCount(const MacAddress& device, std::int32_t received)
{
    return {device, received, {}};
}

inline PingReplyResult PingMessage(const MacAddress& device, std::string message)
{
    return {device, std::nullopt, std::move(message)};
}

inline LinkReplyResult FailedLink(const MacAddress& device)
{
    return {device, false, {}, {}, {}};
}

// The link whose report reads "inet addr:203.0.113.9", counters 1 to 12,
// then "UP BROADCAST RUNNING".
inline LinkReplyResult ReadyLink(const MacAddress& device)
{
    return {device, true, "inet addr:203.0.113.9", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "UP BROADCAST RUNNING"};
}

}  // namespace vantor::testing
