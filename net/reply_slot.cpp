// SPDX-License-Identifier: Apache-2.0
#include "reply_slot.h"

namespace vantor {
namespace {

ReplyKind KindOf(const SlotAnswer& answer)
{
    return std::holds_alternative<PingReplyResult>(answer) ? ReplyKind::Ping : ReplyKind::LinkTest;
}

const MacAddress& SenderOf(const SlotAnswer& answer)
{
    return std::visit([](const auto& a) -> const MacAddress& { return a.device; }, answer);
}

}  // namespace

void ReplySlot::Arm(ReplyKind kind, const MacAddress& device)
{
    std::lock_guard lock(mutex_);
    ready_.store(false, std::memory_order_release);
    answer_.reset();
    awaitedKind_ = kind;
    awaitedDevice_ = device;
}

// A finished answer and its ready flag stay, so Read() still returns it until the next Arm().
void ReplySlot::Disarm()
{
    std::lock_guard lock(mutex_);
    awaitedKind_.reset();
}

bool ReplySlot::Store(SlotAnswer answer)
{
    std::lock_guard lock(mutex_);
    // After Disarm() the empty kind equals no ReplyKind, so every answer is refused. A match
    // leaves the wait armed, so a repeated reply overwrites the first.
    if (awaitedKind_ != KindOf(answer) || awaitedDevice_ != SenderOf(answer)) return false;
    answer_ = std::move(answer);
    // Set after the answer, so a thread seeing IsReady() without the lock finds it in Read().
    ready_.store(true, std::memory_order_release);
    return true;
}

std::optional<SlotAnswer> ReplySlot::Read() const
{
    std::lock_guard lock(mutex_);
    return answer_;
}

}  // namespace vantor
