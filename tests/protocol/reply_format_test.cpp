#include "protocol/reply_format.h"

#include <gtest/gtest.h>

#include "exact_bytes.h"
#include "protocol/replies.h"

namespace vantor {
namespace {

using testing::ExactBytes;

const MacAddress Pc{0x02, 0x11, 0x22, 0x33, 0x44, 0x55};
const MacAddress Device{0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E};

std::optional<std::string> Ping(const Bytes& reply)
{
    ExactBytes exact(reply);
    Parse p;
    if (!p.Attach(exact.view())) return std::nullopt;
    return FormatPingResult(p);
}

std::optional<LinkResult> Link(const Bytes& reply)
{
    ExactBytes exact(reply);
    Parse p;
    if (!p.Attach(exact.view())) return std::nullopt;
    return FormatLinkResult(p);
}

TEST(FormatPingResult, Texts)
{
    struct Case {
        const char* name;
        Bytes reply;
        const char* want;
    } cases[] = {
        {"count", BuildPingCountReply(Device, Pc, 3), "3 packets received"},
        {"count printed signed", BuildPingCountReply(Device, Pc, 0xFFFFFFFFu), "-1 packets received"},
        {"most negative", BuildPingCountReply(Device, Pc, 0x80000000u), "-2147483648 packets received"},
        {"zero", BuildPingCountReply(Device, Pc, 0), "0 packets received"},
        {"message", BuildPingMessageReply(Device, Pc, "Host unreachable"), "Host unreachable"},
        {"empty message", BuildPingMessageReply(Device, Pc, ""), ""},
        {"message cut to the status room", BuildPingMessageReply(Device, Pc, std::string(60, 'm')),
         "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm"},
        {"message ends at an inner NUL", BuildPingMessageReply(Device, Pc, std::string("ab\0cd", 5)), "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = Ping(c.reply);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(*got, c.want);
        EXPECT_LE(got->size(), 49u);
    }
}

TEST(FormatPingResult, OnlyNMessageBytesAreTaken)
{
    Bytes reply = BuildPingMessageReply(Device, Pc, "Request timed out, retry later");
    reply[16] = 12;
    EXPECT_EQ(Ping(reply), "Request time");
}

TEST(FormatPingResult, RefusesWhatRunsPastTheBytes)
{
    Bytes shortMessage = BuildPingMessageReply(Device, Pc, "abc");
    shortMessage[16] = 40;  // claims more than arrived
    EXPECT_FALSE(Ping(shortMessage).has_value());
    Bytes shortCount = BuildPingCountReply(Device, Pc, 7);
    shortCount.pop_back();
    EXPECT_FALSE(Ping(shortCount).has_value());
    Bytes oddCount = BuildPingCountReply(Device, Pc, 7);
    oddCount[16] = 3;  // a count is four bytes
    EXPECT_FALSE(Ping(oddCount).has_value());
    Bytes headOnly = BuildPingCountReply(Device, Pc, 7);
    headOnly.resize(16);
    EXPECT_FALSE(Ping(headOnly).has_value());
}

LinkReplyFields ReadyLink()
{
    LinkReplyFields f{Device, Pc, true, "inet addr:10.0.0.7  Bcast:10.0.0.255  Mask:255.255.255.0", {}, "RX bytes:1 TX bytes:2"};
    for (std::uint32_t i = 0; i < 12; ++i) f.counters[i] = i + 1;
    return f;
}

TEST(FormatLinkResult, ReadyReport)
{
    const auto got = Link(BuildLinkReply(ReadyLink()));
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->ready);
    EXPECT_EQ(got->statusText, "wireless connection is ready");
    EXPECT_EQ(got->linkReport,
              "Link encap:Ethernet  HWaddr 00:0A:1B:2C:3D:4E\r\n"
              "inet addr:10.0.0.7  Bcast:10.0.0.255  Mask:255.255.255.0\r\n"
              "RX packets:1 errors:2 dropped:3 overruns:4 frame:5\r\n"
              "TX packets:6 errors:7 dropped:8 overruns:9 carrier:10\r\n"
              "collisions:11 txqueuelen:12\r\n"
              "RX bytes:1 TX bytes:2");
}

TEST(FormatLinkResult, CountersAreUnsignedAndTextsCutToTheirRoom)
{
    LinkReplyFields f = ReadyLink();
    f.counters.fill(0xFFFFFFFFu);
    f.firstText = std::string(150, 'a');
    f.secondText = std::string(120, 'b');
    const auto got = Link(BuildLinkReply(f));
    ASSERT_TRUE(got.has_value());
    const std::string big = "4294967295";
    EXPECT_NE(got->linkReport.find("RX packets:" + big + " errors:" + big), std::string::npos);
    EXPECT_NE(got->linkReport.find("collisions:" + big + " txqueuelen:" + big + "\r\n"), std::string::npos);
    EXPECT_NE(got->linkReport.find("\r\n" + std::string(99, 'a') + "\r\n"), std::string::npos);
    EXPECT_EQ(got->linkReport.substr(got->linkReport.size() - 100), "\n" + std::string(99, 'b'));
}

TEST(FormatLinkResult, FailingLinkReadsNothingMore)
{
    // Byte 15 = 0, followed by junk that would not decode as a ready link.
    Bytes reply = BuildLinkReply({Device, Pc, false, "", {}, ""});
    reply.insert(reply.end(), {0xDE, 0xAD});
    const auto got = Link(reply);
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->ready);
    EXPECT_EQ(got->statusText, "wireless connection fails");
    EXPECT_TRUE(got->linkReport.empty());
}

TEST(FormatLinkResult, EveryTruncationOfAReadyReplyIsRefused)
{
    const Bytes whole = BuildLinkReply(ReadyLink());
    for (std::size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(Link(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n))).has_value());
    }
}

TEST(FormatPingResult, EveryTruncationIsRefused)
{
    for (const Bytes& whole : {BuildPingCountReply(Device, Pc, 9), BuildPingMessageReply(Device, Pc, "unreachable")}) {
        for (std::size_t n = 0; n < whole.size(); ++n) {
            SCOPED_TRACE(n);
            EXPECT_FALSE(Ping(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n))).has_value());
        }
    }
}

}  // namespace
}  // namespace vantor
