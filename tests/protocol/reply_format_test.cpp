// SPDX-License-Identifier: Apache-2.0
#include "protocol/reply_format.h"

#include <gtest/gtest.h>

#include "exact_bytes.h"
#include "protocol/replies.h"

namespace vantor {
namespace {

// Checks the texts made from reply results: a status line for a ping, another for a link test, and
// the multi-line link report. Where exact values matter, the results are built by hand. Two tests
// instead build reply bytes for Pc, decode them with the same address and format what comes out,
// so the decoder and the formatter are checked together.
const MacAddress Pc{0x02, 0x11, 0x22, 0x33, 0x44, 0x55};
const MacAddress Device{0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E};

// Numbers the counters 1 to 12 in order, so that a counter printed under the wrong label shows in
// the report.
LinkReplyResult ReadyLink()
{
    LinkReplyResult l{Device, true, "inet addr:10.0.0.7  Bcast:10.0.0.255  Mask:255.255.255.0", {},
                      "RX bytes:1 TX bytes:2"};
    for (std::uint32_t i = 0; i < LinkCounterCount; ++i) l.counters[i] = i + 1;
    return l;
}

TEST(PingStatusText, CountOrMessage)
{
    struct Case {
        const char* name;
        // Holds the device, an optional count and a message. A count that is present decides the
        // text, even 0 or -1; the message is used when the count is nullopt.
        PingReplyResult result;
        const char* want;
    } cases[] = {
        {"count", {Device, 3, ""}, "3 packets received"},
        {"zero", {Device, 0, ""}, "0 packets received"},
        {"negative", {Device, -1, ""}, "-1 packets received"},
        {"most negative", {Device, INT32_MIN, ""}, "-2147483648 packets received"},
        {"largest", {Device, INT32_MAX, ""}, "2147483647 packets received"},
        {"a count wins over a message", {Device, 5, "ignored"}, "5 packets received"},
        {"message", {Device, std::nullopt, "Host unreachable"}, "Host unreachable"},
        {"empty message", {Device, std::nullopt, ""}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PingStatusText(c.result), c.want);
    }
}

TEST(PingStatusText, OfADecodedReply)
{
    // A count of 0xFFFFFFFF is what a device sends for -1.
    testing::ExactBytes reply(BuildPingCountReply(Device, Pc, 0xFFFFFFFFu));
    const auto decoded = DecodeReply(reply.view(), Pc);
    ASSERT_TRUE(std::holds_alternative<PingReplyResult>(decoded));
    EXPECT_EQ(PingStatusText(std::get<PingReplyResult>(decoded)), "-1 packets received");
}

TEST(LinkStatusText, ReadyOrFails)
{
    EXPECT_EQ(LinkStatusText(ReadyLink()), "wireless connection is ready");
    EXPECT_EQ(LinkStatusText({Device, false, {}, {}, {}}), "wireless connection fails");
}

TEST(LinkReport, ReadyLinkLines)
{
    EXPECT_EQ(LinkReport(ReadyLink()),
              "Link encap:Ethernet  HWaddr 00:0A:1B:2C:3D:4E\r\n"
              "inet addr:10.0.0.7  Bcast:10.0.0.255  Mask:255.255.255.0\r\n"
              "RX packets:1 errors:2 dropped:3 overruns:4 frame:5\r\n"
              "TX packets:6 errors:7 dropped:8 overruns:9 carrier:10\r\n"
              "collisions:11 txqueuelen:12\r\n"
              "RX bytes:1 TX bytes:2");
}

TEST(LinkReport, CountersPrintUnsignedAndTextsAsTheyAre)
{
    LinkReplyResult l = ReadyLink();
    // With all 32 bits set, a signed conversion would print -1 in place of 4294967295.
    l.counters.fill(0xFFFFFFFFu);
    l.firstText = std::string(99, 'a');
    l.secondText = "";
    const std::string big = "4294967295";
    // The empty second text leaves the report ending in CR LF; otherwise it ends in the text
    // itself, with no line break after it.
    EXPECT_EQ(LinkReport(l), "Link encap:Ethernet  HWaddr 00:0A:1B:2C:3D:4E\r\n" + std::string(99, 'a') +
                                 "\r\nRX packets:" + big + " errors:" + big + " dropped:" + big + " overruns:" + big +
                                 " frame:" + big + "\r\nTX packets:" + big + " errors:" + big + " dropped:" + big +
                                 " overruns:" + big + " carrier:" + big + "\r\ncollisions:" + big +
                                 " txqueuelen:" + big + "\r\n");
}

TEST(LinkReport, EmptyWhenTheLinkFails)
{
    LinkReplyResult l = ReadyLink();
    l.ready = false;  // whatever else it holds
    EXPECT_TRUE(LinkReport(l).empty());
}

TEST(LinkReport, OfADecodedReplyCutToTheRoom)
{
    // Both texts are longer than the 99 characters that survive the trip through the reply.
    LinkReplyFields f{Device, Pc, true, std::string(150, 'a'), {}, std::string(120, 'b')};
    f.counters.fill(7);
    testing::ExactBytes reply(BuildLinkReply(f));
    const auto decoded = DecodeReply(reply.view(), Pc);
    ASSERT_TRUE(std::holds_alternative<LinkReplyResult>(decoded));
    const std::string report = LinkReport(std::get<LinkReplyResult>(decoded));
    // The breaks on both sides pin the length: 98 or 100 letters would not match.
    EXPECT_NE(report.find("\r\n" + std::string(99, 'a') + "\r\n"), std::string::npos);
    EXPECT_EQ(report.substr(report.size() - 100), "\n" + std::string(99, 'b'));
}

}  // namespace
}  // namespace vantor
