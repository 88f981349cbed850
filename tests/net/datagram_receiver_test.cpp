// SPDX-License-Identifier: Apache-2.0
// The reply socket on loopback: datagrams sent by unicast to 127.0.0.1, so
// nothing leaves the machine wherever the test runs.
#include "net/datagram_receiver.h"

#include <QUdpSocket>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "returns_within.h"
#include "support/free_port.h"
#include "support/loopback_index.h"
#include "support/wait.h"

namespace vantor {
namespace {

// More datagrams than a small buffer holds arrive while nobody reads: what
// the system threw away is counted, also when the very last ones were the
// ones lost and nothing came after them. Where the system does not tell, the
// receiver says so rather than claiming none were lost.
TEST(DatagramReceiver, CountsWhatTheSystemDroppedIncludingTheLast)
{
    DatagramReceiver receiver;
    DatagramReceiver::Options options;
    options.port = testing::FreeUdpPort();
    options.receiveBufferBytes = 4096;  // the system's minimum, a handful of datagrams
    ASSERT_FALSE(receiver.Open(options).has_value());

    QUdpSocket device;
    const QByteArray datagram(300, 'x');
    constexpr int Sent = 200;
    for (int i = 0; i < Sent; ++i) {
        ASSERT_EQ(device.writeDatagram(datagram, QHostAddress::LocalHost, options.port), datagram.size());
    }

    std::size_t received = 0;
    while (const std::size_t n = receiver.Drain([](ByteView, int) {})) received += n;
    EXPECT_GT(received, 0u);
    EXPECT_LT(received, static_cast<std::size_t>(Sent)) << "the buffer was meant to overflow";
#if defined(VANTOR_NET_PORTABLE) || defined(_WIN32)  // no drop count there
    EXPECT_FALSE(receiver.systemDropped().has_value());
#else
    ASSERT_TRUE(receiver.systemDropped().has_value());
    EXPECT_EQ(received + *receiver.systemDropped(), static_cast<std::size_t>(Sent));
#endif
}

// Each datagram comes with the interface it arrived through, so a choice of
// adapters can hold for answers: also one longer than the buffer, which is
// cut to its first bytes and judged by them (Windows reports it as an
// error of its own).
TEST(DatagramReceiver, MarksEachDatagramWithItsArrivalInterface)
{
    DatagramReceiver receiver;
    DatagramReceiver::Options options;
    options.port = testing::FreeUdpPort();
    ASSERT_FALSE(receiver.Open(options).has_value());
    QUdpSocket device;
    const std::vector<qsizetype> sizes{5, 512, 513, 4000};
    for (const qsizetype size : sizes) {
        ASSERT_EQ(device.writeDatagram(QByteArray(size, 'r'), QHostAddress::LocalHost, options.port), size);
    }
    std::vector<int> interfaces;
    std::vector<std::size_t> lengths;
    ASSERT_TRUE(testing::WaitUntil(
        [&] {
            receiver.Drain([&](ByteView datagram, int arrival) {
                interfaces.push_back(arrival);
                lengths.push_back(datagram.size());
            });
            return interfaces.size() == sizes.size();
        },
        10000));
    EXPECT_EQ(interfaces, std::vector<int>(sizes.size(), testing::LoopbackIndex()));
    EXPECT_EQ(lengths, (std::vector<std::size_t>{5, 512, 512, 512}));
}

// Another program holds the port (without sharing it): the failure names the
// step and carries the system's own code for it.
TEST(DatagramReceiver, ATakenPortIsABindFailureWithTheSystemsCode)
{
    QUdpSocket other;
    ASSERT_TRUE(other.bind(QHostAddress::AnyIPv4, 0, QAbstractSocket::DontShareAddress));

    DatagramReceiver receiver;
    DatagramReceiver::Options options;
    options.port = other.localPort();
    const auto failure = receiver.Open(options);

    ASSERT_TRUE(failure.has_value());
#ifdef VANTOR_NET_PORTABLE
    const int inUse = QAbstractSocket::AddressInUseError;
#elif defined(_WIN32)
    const int inUse = 10048;  // WSAEADDRINUSE
#else
    const int inUse = EADDRINUSE;
#endif
    EXPECT_EQ(*failure, (DatagramReceiver::OpenFailure{DatagramReceiver::OpenError::Bind, inUse}));
    EXPECT_EQ(receiver.Drain([](ByteView, int) { ADD_FAILURE() << "nothing is open"; }), 0u);
}

// A wake ends a wait that nothing else would end, whether it comes before the
// wait or during it, and leaves nothing behind that looks like a datagram:
// what is drained next is exactly what a device sent.
TEST(DatagramReceiver, AWakeEndsAWaitAndIsNoDatagram)
{
    for (const bool wakeFirst : {true, false}) {
        SCOPED_TRACE(wakeFirst ? "woken before the wait" : "woken during the wait");
        DatagramReceiver receiver;
        DatagramReceiver::Options options;
        options.port = testing::FreeUdpPort();
        ASSERT_FALSE(receiver.Open(options).has_value());
        QUdpSocket device;
        const auto send = [&](const QByteArray& bytes) {
            device.writeDatagram(bytes, QHostAddress::LocalHost, options.port);
        };

        if (wakeFirst) receiver.Wake();
        std::atomic<bool> waiting{false};
        EXPECT_TRUE(testing::ReturnsWithin(
            10000,
            [&] {
                waiting = true;
                receiver.Wait(-1);
            },
            [&] {
                if (wakeFirst) return;
                ASSERT_TRUE(testing::WaitUntil([&] { return waiting.load(); }, 10000));
                receiver.Wake();
            },
            [&] { send("unblock"); }));

        send("reply");
        std::vector<std::string> drained;
        ASSERT_TRUE(testing::WaitUntil(
            [&] {
                receiver.Drain([&](ByteView d, int) { drained.emplace_back(d.begin(), d.end()); });
                return !drained.empty();
            },
            10000));
        // Whatever a failed wake needed to be unblocked shows up here too.
        EXPECT_EQ(drained, std::vector<std::string>{"reply"});
    }
}

}  // namespace
}  // namespace vantor
