// SPDX-License-Identifier: Apache-2.0
// The thread that takes in every reply: receives in batches, judges each
// datagram through the protocol layer, puts ping and link-test answers into
// the reply slot and hands scan results on in batches, by value.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "net/adapters.h"
#include "net/datagram_receiver.h"
#include "net/device_batch.h"
#include "net/reply_slot.h"
#include "protocol/reply_decoder.h"

namespace vantor {

struct ListenerStats {
    std::uint64_t received = 0;
    std::uint64_t dropped = 0;    // not a reply, not for this PC, or another kind
    std::uint64_t malformed = 0;  // fields running past the bytes received
    std::uint64_t scanReplies = 0;
    std::uint32_t systemDropped = 0;  // lost before we could read them
    int receiveBufferBytes = 0;       // what the system granted
    bool shortWakeupLatency = false;  // the system lets the thread preempt on waking
    // Whether the system tells of its drops at all; where it does not,
    // systemDropped stays 0 and says nothing.
    bool systemDropsKnown = false;
    std::uint64_t otherAdapter = 0;  // arrived through an adapter not chosen; not judged further
    // Of those, the replies to this PC, per arrival adapter: what a choice of
    // adapters kept from the run. Adapters beyond the slots share the last
    // one, whose index then reads 0 (unnamed).
    struct OutsideChoice {
        int interfaceIndex = 0;
        std::uint64_t replies = 0;
    };
    static constexpr std::size_t OutsideChoiceSlots = 8;
    std::array<OutsideChoice, OutsideChoiceSlots> outsideChoice{};
    // The replies to this PC that came in outside the choice, all adapters together.
    std::uint64_t outsideChoiceReplies() const;
};

class ReplyListener {
public:
    struct Hooks {
        // All three run on the listener thread and must not wait for the
        // user-interface thread. deliverScanBatch takes the batch's devices
        // and leaves the batch empty; it may swap in one whose storage
        // comes back from an earlier batch.
        std::function<void(DeviceBatch&)> deliverScanBatch;
        std::function<void()> listening;
        std::function<void(DatagramReceiver::OpenFailure)> failed;
        // For benchmarks: runs on the listener thread before each drain. One
        // that blocks stands for a processor the host stops, while answers
        // pile up in the system's buffer.
        std::function<void()> beforeDrain;
    };

    // Scan results are handed on at most this often, never one by one.
    static constexpr std::chrono::milliseconds FlushInterval{25};
    // After a drain that found something, the thread rests this long before
    // looking again, so a burst is taken in batches rather than with one
    // wake-up (and one wake-up paid by the sender) per datagram. A stock
    // 208 KiB buffer holds about ten times this much of ten thousand devices
    // answering at once; resting longer loses replies in the lab's bursts.
    static constexpr std::chrono::microseconds RestAfterDrain{250};
    // Room for the replies of one hand-over, kept from the start: growing a
    // vector of this size mid-burst copies it into fresh pages all at once,
    // a pause that a small buffer does not survive.
    static constexpr std::size_t BatchRoom = 4096;

    ReplyListener(const MacAddress& localMac, ReplySlot& slot, DatagramReceiver::Options options, Hooks hooks);
    ~ReplyListener();
    ReplyListener(const ReplyListener&) = delete;
    ReplyListener& operator=(const ReplyListener&) = delete;

    // Throws std::system_error when the thread cannot be made.
    void Start();
    // Closes the socket and joins the thread; nothing is delivered after it.
    void Stop();

    ListenerStats stats() const;

    // Only datagrams that arrived through these adapters are looked at from
    // the next drain on. Any thread, any time.
    void SetAdapterChoice(ResolvedChoice choice);

    // What the thread does with each datagram it receives: looked at only if
    // the adapter it came through is chosen, then judged and counted; a scan
    // reply goes into `pending`, a ping or link result into the slot. Public
    // so the drain benchmark runs exactly this; while the thread runs, only
    // it calls this.
    void Take(ByteView datagram, int arrivalInterface, const ResolvedChoice& choice, DeviceBatch& pending);

private:
    void Run();
    // The choice as of now, copied only when it changed.
    const ResolvedChoice& CurrentChoice();

    const MacAddress localMac_;
    ReplySlot& slot_;
    const DatagramReceiver::Options options_;
    const Hooks hooks_;
    DatagramReceiver receiver_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};

    std::mutex choiceMutex_;
    ResolvedChoice choice_;                    // under choiceMutex_
    std::atomic<std::uint64_t> choiceVersion_{0};
    ResolvedChoice threadChoice_;              // the listener thread's copy
    std::uint64_t threadChoiceVersion_ = 0;

    std::atomic<std::uint64_t> received_{0};
    std::atomic<std::uint64_t> dropped_{0};
    std::atomic<std::uint64_t> malformed_{0};
    std::atomic<std::uint64_t> scanReplies_{0};
    std::atomic<std::uint64_t> otherAdapter_{0};
    std::array<std::atomic<int>, ListenerStats::OutsideChoiceSlots> outsideIndex_{};
    std::array<std::atomic<std::uint64_t>, ListenerStats::OutsideChoiceSlots> outsideReplies_{};
    void CountOutsideChoice(ByteView datagram, int arrivalInterface);
    void DeliverBeforeAnswer(DeviceBatch& pending);
    std::atomic<std::uint32_t> systemDropped_{0};
    std::atomic<bool> systemDropsKnown_{false};
    std::atomic<int> receiveBufferBytes_{0};
    std::atomic<bool> shortWakeupLatency_{false};
};

}  // namespace vantor
