// SPDX-License-Identifier: Apache-2.0
#include "sim/malformed_replies.h"

#include <gtest/gtest.h>

#include "protocol/replies.h"
#include "sim_test_support.h"

namespace vantor::sim {
namespace {

using testing::AsPcReads;
using testing::Mac;
using testing::Pc;

// Builds valid replies of each type, has MalformedReplyMaker break them and checks that the PC's
// decoder drops the result. One test runs all kinds over all replies with many seeds, the next
// pins the drop reason or the size for each kind, and the last checks that a maker steps through
// the kinds from one call to the next. A maker carries its state between calls, so makers with the
// same seed are comparable only when used the same way.
struct NamedReply {
    const char* name;
    Bytes bytes;
};

// Includes the limits of the text fields: empty, and 255 bytes, the most a one-byte length can
// state. The plain scan has to stay first, because another test takes it with at(0).
std::vector<NamedReply> RealReplies()
{
    LinkReplyFields ready{Mac(1), Pc, true, "inet addr:203.0.113.1", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "RX"};
    LinkReplyFields emptyTexts{Mac(1), Pc, true, "", {}, ""};
    LinkReplyFields failing{Mac(1), Pc, false, {}, {}, {}};
    return {
        {"scan", BuildScanReply({Mac(1), Pc, {203, 0, 113, 1}, "2.4.1", "QX-1", "Dock", "pw"})},
        {"scan with empty texts", BuildScanReply({Mac(1), Pc, {203, 0, 113, 1}, "", "", "", ""})},
        {"scan with a 255-byte password",
         BuildScanReply({Mac(1), Pc, {203, 0, 113, 1}, "1", "2", "3", std::string(255, 'p')})},
        {"ping count", BuildPingCountReply(Mac(1), Pc, 4)},
        {"ping message", BuildPingMessageReply(Mac(1), Pc, "Host unreachable")},
        {"empty ping message", BuildPingMessageReply(Mac(1), Pc, "")},
        {"255-byte ping message", BuildPingMessageReply(Mac(1), Pc, std::string(255, 'm'))},
        {"link ready", BuildLinkReply(ready)},
        {"link ready with empty texts", BuildLinkReply(emptyTexts)},
        {"link failing", BuildLinkReply(failing)},
    };
}

// The point of the broken replies: the PC's decoder must drop every one, for
// every kind of real reply, whatever the dice say.
TEST(MalformedReplies, ThePcDropsEveryKindMadeFromEveryReply)
{
    for (const auto& reply : RealReplies()) {
        // A reply that the PC dropped even when intact would make the checks below pass without
        // proving anything.
        ASSERT_FALSE(std::holds_alternative<DropReason>(AsPcReads(reply.bytes))) << reply.name << " must be valid";
        for (const MalformedKind kind : AllMalformedKinds) {
            // Ten replies, seven kinds and 200 seeds make 14,000 broken datagrams. Each gets a
            // fresh maker, so the reply, kind and seed printed on failure are enough to repeat it.
            for (quint64 seed = 0; seed < 200; ++seed) {
                MalformedReplyMaker maker(seed);
                const Bytes bad = maker.Make(kind, reply.bytes, Pc);
                ASSERT_TRUE(std::holds_alternative<DropReason>(AsPcReads(bad)))
                    << reply.name << ", " << MalformedKindName(kind) << ", seed " << seed;
            }
        }
    }
}

TEST(MalformedReplies, EachKindIsTheBreakageItsNameSays)
{
    const Bytes scan = RealReplies().at(0).bytes;
    MalformedReplyMaker maker(1);
    struct Case {
        MalformedKind kind;
        DropReason expected;
    } cases[] = {
        {MalformedKind::WrongMarker, DropReason::NotAReply},   {MalformedKind::WrongDirection, DropReason::NotAReply},
        {MalformedKind::WrongAddressee, DropReason::NotForUs}, {MalformedKind::FieldsPastEnd, DropReason::Malformed},
        {MalformedKind::RandomBytes, DropReason::NotAReply},   {MalformedKind::Oversized, DropReason::Malformed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(MalformedKindName(c.kind)));
        // std::get throws if the datagram decodes after all, so a broken reply that gets through
        // fails the test too.
        EXPECT_EQ(std::get<DropReason>(AsPcReads(maker.Make(c.kind, scan, Pc))), c.expected);
    }
    // Only the length is checked for this kind; that the PC drops it is covered by the test above.
    EXPECT_LT(maker.Make(MalformedKind::Truncated, scan, Pc).size(), scan.size());
    EXPECT_EQ(maker.Make(MalformedKind::FieldsPastEnd, scan, Pc).size(), scan.size());
    const Bytes oversized = maker.Make(MalformedKind::Oversized, scan, Pc);
    EXPECT_GT(oversized.size(), ReceiveBufferSize);
    // Still the real head, so only reading its fields shows it is broken.
    EXPECT_TRUE(std::equal(scan.begin(), scan.begin() + 15, oversized.begin()));
    // Cut to what a PC reads, it is no better.
    const Bytes seen(oversized.begin(), oversized.begin() + ReceiveBufferSize);
    EXPECT_EQ(std::get<DropReason>(AsPcReads(seen)), DropReason::Malformed);
}

TEST(MalformedReplies, KindsTakeTurnsAcrossReplies)
{
    const Bytes ping = BuildPingCountReply(Mac(1), Pc, 4);
    // The maker remembers whose turn it is, so it must outlive the loop; a new one per reply would
    // start over each time.
    MalformedReplyMaker byOne(5);
    MalformedReplyMaker allAtOnce(5);
    std::vector<Bytes> oneAtATime;
    for (std::size_t i = 0; i < AllMalformedKinds.size(); ++i) {
        auto made = byOne.Make(ping, Pc, 1);
        ASSERT_EQ(made.size(), 1u);
        oneAtATime.push_back(made[0]);
    }
    // One per reply over seven replies goes through the same kinds as seven at once.
    const auto seven = allAtOnce.Make(ping, Pc, static_cast<int>(AllMalformedKinds.size()));
    ASSERT_EQ(seven.size(), AllMalformedKinds.size());
    // Size serves as the marker for a kind's place: only Oversized exceeds the receive buffer, and
    // it comes last, at index 6. Adding or reordering kinds means changing this number.
    for (std::size_t i = 0; i < seven.size(); ++i) EXPECT_EQ(seven[i].size() > ReceiveBufferSize, i == 6) << i;
    EXPECT_TRUE(oneAtATime.back().size() > ReceiveBufferSize);
    EXPECT_TRUE(byOne.Make(ping, Pc, 0).empty());
}

}  // namespace
}  // namespace vantor::sim
