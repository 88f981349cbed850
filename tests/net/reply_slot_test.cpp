#include "net/reply_slot.h"

#include <gtest/gtest.h>

#include <thread>

namespace vantor {
namespace {

const MacAddress Asked{0, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E};
const MacAddress Other{0, 0x0A, 0x1B, 0x2C, 0x3D, 0x4F};

TEST(ReplySlot, OnlyTheAwaitedKindFromTheAskedDeviceCompletes)
{
    ReplySlot slot;
    EXPECT_FALSE(slot.StorePing(Asked, "early"));  // nobody waits yet
    slot.Arm(ReplyKind::LinkTest, Asked);
    EXPECT_FALSE(slot.StorePing(Asked, "3 packets received"));  // a ping does not end a link test
    EXPECT_FALSE(slot.StoreLink(Other, "wireless connection is ready", "other report"));
    EXPECT_FALSE(slot.IsReady());
    EXPECT_TRUE(slot.StoreLink(Asked, "wireless connection is ready", "report"));
    EXPECT_TRUE(slot.IsReady());
    EXPECT_EQ(slot.Read().statusText, "wireless connection is ready");
    EXPECT_EQ(slot.Read().linkReport, "report");
}

TEST(ReplySlot, ArmForgetsTheLastAnswerAndPingKeepsTheReport)
{
    ReplySlot slot;
    slot.Arm(ReplyKind::LinkTest, Asked);
    slot.StoreLink(Asked, "wireless connection is ready", "report 1");
    slot.Arm(ReplyKind::Ping, Asked);
    EXPECT_FALSE(slot.IsReady());
    slot.StorePing(Asked, "4 packets received");
    EXPECT_EQ(slot.Read().statusText, "4 packets received");
    EXPECT_EQ(slot.Read().linkReport, "report 1");
    // A second link reply replaces the report, it does not append.
    slot.Arm(ReplyKind::LinkTest, Asked);
    slot.StoreLink(Asked, "wireless connection fails", "");
    EXPECT_EQ(slot.Read().linkReport, "");
    slot.Disarm();
    EXPECT_FALSE(slot.StoreLink(Asked, "late", "late"));
}

TEST(ReplySlot, ReadyMeansTheTextsAreComplete)
{
    // Under ThreadSanitizer this also shows the hand-over is race-free.
    for (int round = 0; round < 200; ++round) {
        ReplySlot slot;
        slot.Arm(ReplyKind::LinkTest, Asked);
        const std::string report(300, static_cast<char>('a' + round % 26));
        std::thread listener([&] { slot.StoreLink(Asked, "wireless connection is ready", report); });
        while (!slot.IsReady()) std::this_thread::yield();
        const auto texts = slot.Read();
        EXPECT_EQ(texts.linkReport, report);
        listener.join();
    }
}

}  // namespace
}  // namespace vantor
