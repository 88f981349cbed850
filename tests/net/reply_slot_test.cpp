// SPDX-License-Identifier: Apache-2.0
#include "net/reply_slot.h"

#include <gtest/gtest.h>

#include <thread>

namespace vantor {
namespace {

// The two addresses differ in the last byte only, so a match on less than the whole address would
// let the wrong device through.
const MacAddress Asked{0, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E};
const MacAddress Other{0, 0x0A, 0x1B, 0x2C, 0x3D, 0x4F};

PingReplyResult Ping(const MacAddress& from, std::int32_t received)
{
    return {from, received, {}};
}

LinkReplyResult Link(const MacAddress& from, std::string first = "inet addr:203.0.113.7")
{
    LinkReplyResult r;
    r.device = from;
    r.ready = true;
    r.firstText = std::move(first);
    return r;
}

TEST(ReplySlot, OnlyTheAwaitedKindFromTheAskedDeviceCompletes)
{
    ReplySlot slot;
    // A refused answer is not kept for later: the slot is still empty after the next Arm, as the
    // checks below show.
    EXPECT_FALSE(slot.Store(Ping(Asked, 1)));  // nobody waits yet
    slot.Arm(ReplyKind::LinkTest, Asked);
    EXPECT_FALSE(slot.Store(Ping(Asked, 3)));  // a ping does not end a link test
    EXPECT_FALSE(slot.Store(Link(Other)));
    EXPECT_FALSE(slot.IsReady());
    EXPECT_FALSE(slot.Read().has_value());
    EXPECT_TRUE(slot.Store(Link(Asked, "mine")));
    EXPECT_TRUE(slot.IsReady());
    const auto answer = slot.Read();
    ASSERT_TRUE(answer.has_value());
    ASSERT_TRUE(std::holds_alternative<LinkReplyResult>(*answer));
    EXPECT_EQ(std::get<LinkReplyResult>(*answer).firstText, "mine");
}

// Arm empties the slot and replaces the awaited kind; Disarm only closes it to new answers.
TEST(ReplySlot, ArmForgetsTheLastAnswerAndDisarmIgnoresLateOnes)
{
    ReplySlot slot;
    slot.Arm(ReplyKind::LinkTest, Asked);
    slot.Store(Link(Asked));
    slot.Arm(ReplyKind::Ping, Asked);
    EXPECT_FALSE(slot.IsReady());
    EXPECT_FALSE(slot.Read().has_value());
    slot.Store(Ping(Asked, 4));
    EXPECT_EQ(std::get<PingReplyResult>(*slot.Read()).packetsReceived, 4);
    slot.Disarm();
    EXPECT_FALSE(slot.Store(Ping(Asked, 5)));
    // The answer with 4 outlives Disarm, and the late one with 5 has not overwritten it.
    EXPECT_EQ(std::get<PingReplyResult>(*slot.Read()).packetsReceived, 4);
}

TEST(ReplySlot, ReadyMeansTheAnswerIsComplete)
{
    // Under ThreadSanitizer this also shows the hand-over is race-free.
    for (int round = 0; round < 200; ++round) {
        // A fresh slot each round gives the two threads a new race on the first hand-over.
        ReplySlot slot;
        slot.Arm(ReplyKind::LinkTest, Asked);
        // Long enough to need heap storage in the usual string implementations, and of another
        // letter than the round before, so a half-written or stale text would not compare equal.
        const std::string report(300, static_cast<char>('a' + round % 26));
        std::thread listener([&] { slot.Store(Link(Asked, report)); });
        while (!slot.IsReady()) std::this_thread::yield();
        // Read straight after IsReady turns true, before the join, which would otherwise order the
        // two threads by itself and hide a missing synchronization in the slot.
        const auto answer = slot.Read();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(std::get<LinkReplyResult>(*answer).firstText, report);
        listener.join();
    }
}

}  // namespace
}  // namespace vantor
