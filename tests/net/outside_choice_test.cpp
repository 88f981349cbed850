// SPDX-License-Identifier: Apache-2.0
// What the listener counts of the answers a choice of adapters keeps out:
// only replies to this PC, per adapter they came in through, so a report
// can say "3 answers came in through eth1". Run on the listener's own
// per-datagram step, without a socket.
#include "net/reply_listener.h"

#include <gtest/gtest.h>

#include "protocol/replies.h"

namespace vantor {
namespace {

const MacAddress Pc{0x02, 0x11, 0x22, 0x33, 0x44, 0x55};
const MacAddress OtherPc{0x02, 0x11, 0x22, 0x33, 0x44, 0x66};
const MacAddress Device{0x02, 0x00, 0x5E, 0x10, 0x00, 0x01};

Bytes ScanReplyTo(const MacAddress& pc)
{
    return BuildScanReply({Device, pc, {203, 0, 113, 5}, "1.0", "QX-1", "Dock", "pw"});
}

std::uint64_t CountedAt(const ListenerStats& stats, int index)
{
    std::uint64_t n = 0;
    for (const auto& o : stats.outsideChoice) {
        if (o.interfaceIndex == index) n += o.replies;
    }
    return n;
}

TEST(OutsideChoice, OnlyRepliesToThisPcAreCountedPerAdapter)
{
    ReplySlot slot;
    ReplyListener listener(Pc, slot, {}, {});
    const ResolvedChoice choice = ResolvedIndexes({2});
    DeviceBatch pending;
    const Bytes mine = ScanReplyTo(Pc);
    const Bytes another = ScanReplyTo(OtherPc);
    const Bytes ping = BuildPingCountReply(Device, Pc, 4);
    const std::uint8_t junk[] = {1, 2, 3};

    listener.Take(mine, 5, choice, pending);
    listener.Take(mine, 5, choice, pending);
    listener.Take(another, 5, choice, pending);  // another PC's scan: not ours to count
    listener.Take(ByteView(junk, sizeof junk), 5, choice, pending);
    listener.Take(ping, 7, choice, pending);
    listener.Take(mine, 2, choice, pending);     // the chosen adapter: taken, not counted outside

    const ListenerStats stats = listener.stats();
    EXPECT_EQ(CountedAt(stats, 5), 2u);
    EXPECT_EQ(CountedAt(stats, 7), 1u);
    EXPECT_EQ(CountedAt(stats, 2), 0u);
    EXPECT_EQ(stats.outsideChoiceReplies(), 3u);
    EXPECT_EQ(stats.otherAdapter, 5u) << "every datagram from another adapter, replies or not";
    EXPECT_EQ(pending.size(), 1u);
}

TEST(OutsideChoice, MoreAdaptersThanSlotsKeepTheirTotal)
{
    ReplySlot slot;
    ReplyListener listener(Pc, slot, {}, {});
    const ResolvedChoice choice = ResolvedIndexes({1});
    DeviceBatch pending;
    const Bytes mine = ScanReplyTo(Pc);
    const int adapters = static_cast<int>(ListenerStats::OutsideChoiceSlots) + 3;
    for (int index = 10; index < 10 + adapters; ++index) listener.Take(mine, index, choice, pending);
    const ListenerStats stats = listener.stats();
    EXPECT_EQ(stats.outsideChoiceReplies(), static_cast<std::uint64_t>(adapters));
    // The first ones keep their names; the rest share the last slot, unnamed.
    EXPECT_EQ(CountedAt(stats, 10), 1u);
    EXPECT_EQ(stats.outsideChoice.back().interfaceIndex, 0);
    EXPECT_EQ(stats.outsideChoice.back().replies, 4u);
}

}  // namespace
}  // namespace vantor
