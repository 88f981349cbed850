// The thread that takes in every reply: receives in batches, judges each
// datagram through the protocol layer, puts ping and link-test answers into
// the reply slot and hands scan results on in batches, by value.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "net/datagram_receiver.h"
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
};

class ReplyListener {
public:
    struct Hooks {
        // All three run on the listener thread and must not wait for the
        // user-interface thread.
        std::function<void(std::vector<ScanDevice>&&)> deliverScanBatch;
        std::function<void()> listening;
        std::function<void(DatagramReceiver::OpenError)> failed;
    };

    // Scan results are handed on at most this often, never one by one.
    static constexpr std::chrono::milliseconds FlushInterval{25};

    ReplyListener(const MacAddress& localMac, ReplySlot& slot, DatagramReceiver::Options options, Hooks hooks);
    ~ReplyListener();
    ReplyListener(const ReplyListener&) = delete;
    ReplyListener& operator=(const ReplyListener&) = delete;

    // Throws std::system_error when the thread cannot be made.
    void Start();
    // Closes the socket and joins the thread; nothing is delivered after it.
    void Stop();

    ListenerStats stats() const;

private:
    void Run();
    void Handle(ByteView datagram, std::vector<ScanDevice>& pending);

    const MacAddress localMac_;
    ReplySlot& slot_;
    const DatagramReceiver::Options options_;
    const Hooks hooks_;
    DatagramReceiver receiver_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};

    std::atomic<std::uint64_t> received_{0};
    std::atomic<std::uint64_t> dropped_{0};
    std::atomic<std::uint64_t> malformed_{0};
    std::atomic<std::uint64_t> scanReplies_{0};
    std::atomic<std::uint32_t> systemDropped_{0};
    std::atomic<int> receiveBufferBytes_{0};
};

}  // namespace vantor
