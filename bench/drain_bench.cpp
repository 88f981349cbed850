// SPDX-License-Identifier: Apache-2.0
// How fast a backlog that fills the reply socket's buffer is received,
// judged and listed, against a bare recvmmsg loop that only receives the same
// backlog. The full path is split as in the program: one thread receives and
// judges each datagram with the listener's own code and hands batches over,
// the other lists them, and the time runs until the last device is listed. Loopback only: run it inside a private
// namespace (bench/run.sh).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include "net/datagram_receiver.h"
#include "net/device_batch.h"
#include "net/device_table.h"
#include "net/reply_listener.h"
#include "protocol/replies.h"
#include "protocol/reply_decoder.h"

namespace {

using Clock = std::chrono::steady_clock;
const vantor::MacAddress Pc{0x02, 0x11, 0x22, 0x33, 0x44, 0x55};
constexpr std::uint16_t Port = 50123;

std::vector<vantor::Bytes> Replies(std::size_t count)
{
    std::vector<vantor::Bytes> out;
    for (std::size_t i = 0; i < count; ++i) {
        vantor::MacAddress mac{0x02, 0x51, 0, static_cast<std::uint8_t>(i >> 16), static_cast<std::uint8_t>(i >> 8),
                               static_cast<std::uint8_t>(i)};
        out.push_back(vantor::BuildScanReply(
            {mac, Pc, {198, 18, static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i)}, "2.4.1",
             "QX-" + std::to_string(i), "QX9400 bridge " + std::to_string(i), "secret"}));
    }
    return out;
}

// Sends more than the receiver's buffer holds, so it ends up full.
void Fill(int sender, const std::vector<vantor::Bytes>& replies)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(Port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (const auto& r : replies) {
        ::sendto(sender, r.data(), r.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
}

// Batches on their way from the receiving thread to the listing one, as the
// runtime's mailbox carries them; emptied vectors go back for reuse.
class Handover {
public:
    void Post(vantor::DeviceBatch& batch)
    {
        vantor::DeviceBatch spare;
        {
            std::lock_guard lock(mutex_);
            full_.push_back(std::move(batch));
            if (!spare_.empty()) {
                spare = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        ready_.notify_one();
        batch = std::move(spare);
    }
    void Finish()
    {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        ready_.notify_one();
    }
    // Lists every batch posted until Finish; returns how many devices it listed.
    int ListAll(vantor::DeviceTable& table)
    {
        std::vector<vantor::DeviceBatch> taken;
        {
            std::lock_guard lock(mutex_);
            waiting_ = true;
        }
        waiting_changed_.notify_one();
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return finished_ || !full_.empty(); });
                if (full_.empty()) break;
                taken.swap(full_);
            }
            for (auto& batch : taken) {
                for (const vantor::DeviceView device : batch) table.AddDevice(device);
                batch.Clear();
            }
            std::lock_guard lock(mutex_);
            for (auto& batch : taken) spare_.push_back(std::move(batch));
            taken.clear();
        }
        std::lock_guard lock(mutex_);
        waiting_ = false;
        finished_ = false;
        return table.deviceCount();
    }
    // Until the lister waits for batches, as the program's user-interface
    // thread already does when a burst comes.
    void WaitForTheLister()
    {
        std::unique_lock lock(mutex_);
        waiting_changed_.wait(lock, [&] { return waiting_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<vantor::DeviceBatch> full_;
    std::vector<vantor::DeviceBatch> spare_;
    std::condition_variable waiting_changed_;
    bool finished_ = false;
    bool waiting_ = false;
};

// What the listener thread hands over at a time in a burst.
constexpr std::size_t HandoverSize = 1024;

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

}  // namespace

int main()
{
    vantor::DatagramReceiver receiver;
    if (receiver.Open({Port, 8 * 1024 * 1024})) {
        std::fprintf(stderr, "cannot open port %u\n", Port);
        return 1;
    }
    const int sender = ::socket(AF_INET, SOCK_DGRAM, 0);
    const auto replies = Replies(20000);
    std::printf("receive buffer: %d bytes\n", receiver.receiveBufferBytes());

    // The listener's own judging of each datagram, its thread not started.
    vantor::ReplySlot slot;
    vantor::ReplyListener listener(Pc, slot, {}, {});
    const vantor::ResolvedChoice everyAdapter;
    // As the program keeps them for its whole run: the listener's batch, and
    // the batches that come back from the lister for reuse.
    Handover handover;
    vantor::DeviceBatch batch;
    batch.Reserve(HandoverSize);
    std::vector<double> bareRates;
    std::vector<double> fullRates;
    std::size_t backlog = 0;
    for (int round = 0; round < 15; ++round) {
        // Bare: receive only, batches of 64, no judging.
        Fill(sender, replies);
        auto t0 = Clock::now();
        std::size_t bare = receiver.Drain([](vantor::ByteView, int) {});
        const double bareRate = static_cast<double>(bare) / Seconds(Clock::now() - t0);

        // Full path: receive, head and addressee test, decode, hand over, list.
        Fill(sender, replies);
        vantor::DeviceTable table;
        int listed = 0;
        std::thread lister([&] { listed = handover.ListAll(table); });
        handover.WaitForTheLister();
        t0 = Clock::now();
        std::size_t full = receiver.Drain([&](vantor::ByteView d, int arrival) {
            listener.Take(d, arrival, everyAdapter, batch);
            if (batch.size() == HandoverSize) {
                handover.Post(batch);
                batch.Reserve(HandoverSize);
            }
        });
        if (!batch.empty()) handover.Post(batch);
        handover.Finish();
        lister.join();
        const double fullRate = static_cast<double>(full) / Seconds(Clock::now() - t0);
        if (static_cast<std::size_t>(listed) != full) {
            std::fprintf(stderr, "listed %d of %zu\n", listed, full);
            return 1;
        }
        backlog = std::max(backlog, full);
        bareRates.push_back(bareRate);
        fullRates.push_back(fullRate);
    }
    std::sort(bareRates.begin(), bareRates.end());
    std::sort(fullRates.begin(), fullRates.end());
    const double bare = bareRates[bareRates.size() / 2];
    const double full = fullRates[fullRates.size() / 2];
    std::printf("backlog: %zu datagrams\n", backlog);
    std::printf("bare recvmmsg drain: %.0f datagrams/s (median of %zu)\n", bare, bareRates.size());
    std::printf("received, judged and listed: %.0f replies/s (median of %zu)\n", full, fullRates.size());
    std::printf("ratio: %.2f (target at least 0.85)\n", full / bare);
    ::close(sender);
    return full / bare >= 0.85 ? 0 : 2;
}
