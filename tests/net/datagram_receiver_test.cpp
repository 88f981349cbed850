// The reply socket on loopback: datagrams sent by unicast to 127.0.0.1, so
// nothing leaves the machine wherever the test runs.
#include "net/datagram_receiver.h"

#include <QUdpSocket>

#include <gtest/gtest.h>

#include "support/free_port.h"

namespace vantor {
namespace {

// More datagrams than a small buffer holds arrive while nobody reads: what
// the system threw away is counted, also when the very last ones were the
// ones lost and nothing came after them.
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
    while (const std::size_t n = receiver.Drain([](ByteView) {})) received += n;
    EXPECT_GT(received, 0u);
    EXPECT_LT(received, static_cast<std::size_t>(Sent)) << "the buffer was meant to overflow";
    EXPECT_EQ(received + receiver.systemDropped(), static_cast<std::size_t>(Sent));
}

}  // namespace
}  // namespace vantor
