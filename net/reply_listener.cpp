// SPDX-License-Identifier: Apache-2.0
#include "reply_listener.h"

#include "net/platform.h"

namespace vantor {

ReplyListener::ReplyListener(const MacAddress& localMac, ReplySlot& slot, DatagramReceiver::Options options,
                             Hooks hooks)
    : localMac_(localMac), slot_(slot), options_(options), hooks_(std::move(hooks))
{
}

ReplyListener::~ReplyListener()
{
    Stop();
}

void ReplyListener::Start()
{
    stopping_ = false;
    thread_ = std::thread([this] { Run(); });
}

void ReplyListener::Stop()
{
    stopping_ = true;
    receiver_.Wake();
    if (thread_.joinable()) thread_.join();
    receiver_.Close();
}

std::uint64_t ListenerStats::outsideChoiceReplies() const
{
    std::uint64_t total = 0;
    for (const OutsideChoice& o : outsideChoice) total += o.replies;
    return total;
}

ListenerStats ReplyListener::stats() const
{
    ListenerStats s{received_.load(),      dropped_.load(),           malformed_.load(),
                    scanReplies_.load(),   systemDropped_.load(),     receiveBufferBytes_.load(),
                    shortWakeupLatency_.load(), systemDropsKnown_.load(), otherAdapter_.load()};
    for (std::size_t i = 0; i < ListenerStats::OutsideChoiceSlots; ++i) {
        s.outsideChoice[i] = {outsideIndex_[i].load(std::memory_order_relaxed),
                              outsideReplies_[i].load(std::memory_order_relaxed)};
    }
    return s;
}

void ReplyListener::SetAdapterChoice(ResolvedChoice choice)
{
    std::lock_guard lock(choiceMutex_);
    choice_ = std::move(choice);
    choiceVersion_.fetch_add(1, std::memory_order_release);
}

const ResolvedChoice& ReplyListener::CurrentChoice()
{
    const std::uint64_t version = choiceVersion_.load(std::memory_order_acquire);
    if (version != threadChoiceVersion_) {
        std::lock_guard lock(choiceMutex_);
        threadChoice_ = choice_;
        threadChoiceVersion_ = choiceVersion_.load(std::memory_order_relaxed);
    }
    return threadChoice_;
}

namespace {

// Only the listener thread counts; others only read. A plain load and store
// then do, where an atomic increment would lock the bus once per datagram.
void Count(std::atomic<std::uint64_t>& counter)
{
    counter.store(counter.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

}  // namespace

void ReplyListener::Take(ByteView datagram, int arrivalInterface, const ResolvedChoice& choice, DeviceBatch& pending)
{
    if (!choice.Admits(arrivalInterface)) {
        Count(otherAdapter_);
        CountOutsideChoice(datagram, arrivalInterface);
        return;
    }
    Count(received_);
    ReplyInPlace reply = DecodeReplyInPlace(datagram, localMac_);
    if (auto* device = std::get_if<DeviceView>(&reply)) {
        Count(scanReplies_);
        // Kept with the device: a request meant for it leaves the same way.
        device->arrivalInterface = arrivalInterface;
        pending.Add(*device);
    } else if (auto* ping = std::get_if<PingReplyResult>(&reply)) {
        DeliverBeforeAnswer(pending);
        slot_.Store(std::move(*ping));
    } else if (auto* link = std::get_if<LinkReplyResult>(&reply)) {
        DeliverBeforeAnswer(pending);
        slot_.Store(std::move(*link));
    } else if (std::get<DropReason>(reply) == DropReason::Malformed) {
        Count(malformed_);
    } else {
        Count(dropped_);
    }
}

// The scan answers that came in before a device's answer to a request are
// handed over before it: whoever reads the answer finds them in the list
// (two devices behind one MAC, say), not a flush interval later.
void ReplyListener::DeliverBeforeAnswer(DeviceBatch& pending)
{
    if (pending.empty() || !hooks_.deliverScanBatch) return;
    hooks_.deliverScanBatch(pending);
    pending.Clear();
    if (pending.capacity() < BatchRoom) pending.Reserve(BatchRoom);
}

// Off the chosen adapters' path: only answers the choice keeps out pay for
// the look at their head.
void ReplyListener::CountOutsideChoice(ByteView datagram, int arrivalInterface)
{
    const ReplyInPlace reply = DecodeReplyInPlace(datagram, localMac_);
    if (const auto* reason = std::get_if<DropReason>(&reply);
        reason && (*reason == DropReason::NotAReply || *reason == DropReason::NotForUs)) {
        return;
    }
    constexpr std::size_t last = ListenerStats::OutsideChoiceSlots - 1;
    std::size_t slot = last;
    int index = 0;  // more adapters than slots: the last one tells them apart no more
    for (std::size_t i = 0; i < ListenerStats::OutsideChoiceSlots; ++i) {
        const int held = outsideIndex_[i].load(std::memory_order_relaxed);
        if (held == arrivalInterface || outsideReplies_[i].load(std::memory_order_relaxed) == 0) {
            slot = i;
            index = arrivalInterface;
            break;
        }
    }
    outsideIndex_[slot].store(index, std::memory_order_relaxed);
    Count(outsideReplies_[slot]);
}

void ReplyListener::Run()
{
    using Clock = std::chrono::steady_clock;
    // Named, so top and perf tell it from the user-interface thread.
    platform::NameThisThread("vantor-listen");
    shortWakeupLatency_ = platform::AskForShortWakeupLatency();
    if (auto error = receiver_.Open(options_)) {
        if (hooks_.failed) hooks_.failed(*error);
        return;
    }
    receiveBufferBytes_ = receiver_.receiveBufferBytes();
    systemDropsKnown_ = receiver_.systemDropped().has_value();
    if (hooks_.listening) hooks_.listening();

    DeviceBatch pending;
    pending.Reserve(BatchRoom);
    auto lastFlush = Clock::now() - FlushInterval;
    while (!stopping_) {
        int timeoutMs = -1;
        if (!pending.empty()) {
            const auto left = FlushInterval - (Clock::now() - lastFlush);
            timeoutMs = static_cast<int>(std::max<long long>(
                0, std::chrono::duration_cast<std::chrono::milliseconds>(left).count() + 1));
        }
        receiver_.Wait(timeoutMs);
        if (stopping_) break;
        if (hooks_.beforeDrain) hooks_.beforeDrain();
        if (stopping_) break;
        const ResolvedChoice& choice = CurrentChoice();
        const std::size_t got = receiver_.Drain(
            [&](ByteView datagram, int arrivalInterface) { Take(datagram, arrivalInterface, choice, pending); });
        const auto systemDropped = receiver_.systemDropped();
        systemDropped_.store(systemDropped.value_or(0), std::memory_order_relaxed);
        systemDropsKnown_.store(systemDropped.has_value(), std::memory_order_relaxed);
        if (!pending.empty() && Clock::now() - lastFlush >= FlushInterval) {
            if (hooks_.deliverScanBatch) hooks_.deliverScanBatch(pending);
            pending.Clear();
            if (pending.capacity() < BatchRoom) pending.Reserve(BatchRoom);
            lastFlush = Clock::now();
        }
        if (got > 0 && !stopping_) std::this_thread::sleep_for(RestAfterDrain);
    }
}

}  // namespace vantor
