// SPDX-License-Identifier: Apache-2.0
// How fast a backlog that fills the reply socket's buffer is received,
// judged and listed, against a bare recvmmsg loop that only receives the same
// backlog. Loopback only: run it inside a private namespace (bench/run.sh).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "net/datagram_receiver.h"
#include "net/device_table.h"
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

    std::vector<double> bareRates;
    std::vector<double> fullRates;
    std::size_t backlog = 0;
    for (int round = 0; round < 15; ++round) {
        // Bare: receive only, batches of 64, no judging.
        Fill(sender, replies);
        auto t0 = Clock::now();
        std::size_t bare = receiver.Drain([](vantor::ByteView, int) {});
        const double bareRate = static_cast<double>(bare) / Seconds(Clock::now() - t0);

        // Full path: receive, head and addressee test, decode, list.
        Fill(sender, replies);
        vantor::DeviceTable table;
        std::vector<vantor::ScanDevice> batch;
        t0 = Clock::now();
        std::size_t full = receiver.Drain([&](vantor::ByteView d, int) {
            auto r = vantor::DecodeReply(d, Pc);
            if (auto* dev = std::get_if<vantor::ScanDevice>(&r)) batch.push_back(std::move(*dev));
        });
        for (auto& dev : batch) table.AddDevice(std::move(dev));
        const double fullRate = static_cast<double>(full) / Seconds(Clock::now() - t0);
        if (static_cast<std::size_t>(table.deviceCount()) != full) {
            std::fprintf(stderr, "listed %d of %zu\n", table.deviceCount(), full);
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
