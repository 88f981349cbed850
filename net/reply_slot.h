// SPDX-License-Identifier: Apache-2.0
// Where the listener leaves the answer to the one ping or link test a tool is
// waiting for.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <variant>

#include "protocol/reply_decoder.h"

namespace vantor {

enum class ReplyKind { Ping, LinkTest };

// The answer a waiting tool gets: a ping test's or a link test's, as decoded.
using SlotAnswer = std::variant<PingReplyResult, LinkReplyResult>;

class ReplySlot {
public:
    // Called just before the request leaves: forgets any earlier answer and
    // says which answer will complete the wait.
    void Arm(ReplyKind kind, const MacAddress& device);
    // Stops waiting (a dialog closed); later replies are ignored.
    void Disarm();

    // Listener side. Only a reply of the awaited kind from the asked device
    // completes the wait; anything else leaves the slot alone. Returns whether
    // it was taken.
    bool Store(SlotAnswer answer);

    bool IsReady() const { return ready_.load(std::memory_order_acquire); }
    // The answer that completed the wait; absent before one did.
    std::optional<SlotAnswer> Read() const;

private:
    mutable std::mutex mutex_;
    std::optional<ReplyKind> awaitedKind_;
    MacAddress awaitedDevice_{};
    std::optional<SlotAnswer> answer_;
    std::atomic<bool> ready_{false};
};

}  // namespace vantor
