#include "reply_slot.h"

namespace vantor {

void ReplySlot::Arm(ReplyKind kind, const MacAddress& device)
{
    std::lock_guard lock(mutex_);
    ready_.store(false, std::memory_order_release);
    awaitedKind_ = kind;
    awaitedDevice_ = device;
}

void ReplySlot::Disarm()
{
    std::lock_guard lock(mutex_);
    awaitedKind_.reset();
}

bool ReplySlot::Accepts(ReplyKind kind, const MacAddress& from) const
{
    return awaitedKind_ == kind && awaitedDevice_ == from;
}

bool ReplySlot::StorePing(const MacAddress& from, std::string statusText)
{
    std::lock_guard lock(mutex_);
    if (!Accepts(ReplyKind::Ping, from)) return false;
    texts_.statusText = std::move(statusText);
    ready_.store(true, std::memory_order_release);
    return true;
}

bool ReplySlot::StoreLink(const MacAddress& from, std::string statusText, std::string linkReport)
{
    std::lock_guard lock(mutex_);
    if (!Accepts(ReplyKind::LinkTest, from)) return false;
    texts_.statusText = std::move(statusText);
    texts_.linkReport = std::move(linkReport);
    ready_.store(true, std::memory_order_release);
    return true;
}

ReplySlot::Texts ReplySlot::Read() const
{
    std::lock_guard lock(mutex_);
    return texts_;
}

}  // namespace vantor
