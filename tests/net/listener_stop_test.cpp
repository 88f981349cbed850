// SPDX-License-Identifier: Apache-2.0
// Stopping the listener while nothing arrives: the thread sleeps in its wait
// with no datagram to end it, and the stop must end it at once on every
// platform. Loopback only.
#include "net/reply_listener.h"

#include <QUdpSocket>

#include <gtest/gtest.h>

#include <atomic>

#include "returns_within.h"
#include "support/free_port.h"
#include "support/wait.h"

namespace vantor {
namespace {

const MacAddress Pc{0x02, 0x11, 0x22, 0x33, 0x44, 0x55};

TEST(ReplyListener, StopsWhileNothingArrives)
{
    struct Case {
        const char* name;
        bool somethingArrivedBefore;  // the thread has drained once and gone back to sleep
    };
    for (const Case& c : {Case{"nothing ever arrived", false}, Case{"idle after a datagram", true}}) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> listening{false};
        ReplyListener::Hooks hooks;
        hooks.listening = [&] { listening = true; };
        DatagramReceiver::Options options;
        options.port = testing::FreeUdpPort();
        ReplySlot slot;
        ReplyListener listener(Pc, slot, options, std::move(hooks));
        listener.Start();
        ASSERT_TRUE(testing::WaitUntil([&] { return listening.load(); }, 10000));

        QUdpSocket device;
        const auto send = [&] {
            device.writeDatagram(QByteArray("not a reply"), QHostAddress::LocalHost, options.port);
        };
        if (c.somethingArrivedBefore) {
            send();
            ASSERT_TRUE(testing::WaitUntil([&] { return listener.stats().received == 1; }, 10000));
        }

        EXPECT_TRUE(testing::ReturnsWithin(10000, [&] { listener.Stop(); }, [] {}, send));
    }
}

}  // namespace
}  // namespace vantor
