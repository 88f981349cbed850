#include "protocol/reply_decoder.h"

#include <gtest/gtest.h>

#include "exact_bytes.h"
#include "protocol/replies.h"

namespace vantor {
namespace {

using testing::ExactBytes;

const MacAddress Pc{0x02, 0x11, 0x22, 0x33, 0x44, 0x55};
const MacAddress Device{0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E};

DecodedReply Decode(const Bytes& bytes)
{
    ExactBytes exact(bytes);
    return DecodeReply(exact.view(), Pc);
}

DropReason Dropped(const Bytes& bytes)
{
    const auto r = Decode(bytes);
    EXPECT_TRUE(std::holds_alternative<DropReason>(r));
    return std::holds_alternative<DropReason>(r) ? std::get<DropReason>(r) : DropReason::NotAReply;
}

TEST(DecodeReply, ScanReplyYieldsTheDeviceValues)
{
    const auto r = Decode(BuildScanReply({Device, Pc, {0xC0, 0xA8, 0x01, 0x0A}, "2.4.1", "QX-000123", "Dock 4", "pw1"}));
    ASSERT_TRUE(std::holds_alternative<ScanDevice>(r));
    const auto& d = std::get<ScanDevice>(r);
    EXPECT_EQ(d.addressText, "192.168.1.10");
    EXPECT_EQ(d.macText, "00:0A:1B:2C:3D:4E");
    EXPECT_EQ(d.mac, Device);
    EXPECT_EQ(d.name, "Dock 4");
    EXPECT_EQ(d.firmwareVersion, "2.4.1");
    EXPECT_EQ(d.serialNumber, "QX-000123");
    EXPECT_EQ(d.password, "pw1");
}

TEST(DecodeReply, AddressTexts)
{
    struct Case {
        std::array<std::uint8_t, 4> bytes;
        const char* text;
    } cases[] = {{{0xC0, 0xA8, 0x01, 0x0A}, "192.168.1.10"}, {{0x0A, 0, 0, 1}, "10.0.0.1"}, {{0, 0, 0, 0}, "0.0.0.0"},
                 {{255, 255, 255, 255}, "255.255.255.255"}};
    for (const auto& c : cases) EXPECT_EQ(FormatAddressBytes(c.bytes), c.text);
}

TEST(DecodeReply, EmptyTextsAndNameRoom)
{
    const std::string name51(51, 'N');
    auto r = Decode(BuildScanReply({Device, Pc, {10, 0, 0, 1}, "", "", name51, ""}));
    ASSERT_TRUE(std::holds_alternative<ScanDevice>(r));
    EXPECT_EQ(std::get<ScanDevice>(r).name, name51);  // exactly 51 is shown whole
    EXPECT_TRUE(std::get<ScanDevice>(r).firmwareVersion.empty());
    EXPECT_TRUE(std::get<ScanDevice>(r).serialNumber.empty());
    EXPECT_TRUE(std::get<ScanDevice>(r).password.empty());

    // A longer name is cut to the room; the fields behind it are still read right.
    r = Decode(BuildScanReply({Device, Pc, {10, 0, 0, 1}, "fw", "sn", std::string(200, 'L'), "after"}));
    ASSERT_TRUE(std::holds_alternative<ScanDevice>(r));
    EXPECT_EQ(std::get<ScanDevice>(r).name, std::string(51, 'L'));
    EXPECT_EQ(std::get<ScanDevice>(r).password, "after");
    EXPECT_EQ(std::get<ScanDevice>(r).macText, "00:0A:1B:2C:3D:4E");

    // A NUL inside a text ends it, as every reader of the text sees it.
    r = Decode(BuildScanReply({Device, Pc, {10, 0, 0, 1}, std::string("1.0\0x", 5), "", "n", "pa\0ss"}));
    EXPECT_EQ(std::get<ScanDevice>(r).firmwareVersion, "1.0");
}

TEST(DecodeReply, PingAndLinkCarryTheirSender)
{
    auto r = Decode(BuildPingCountReply(Device, Pc, 4));
    ASSERT_TRUE(std::holds_alternative<PingReplyResult>(r));
    EXPECT_EQ(std::get<PingReplyResult>(r).statusText, "4 packets received");
    EXPECT_EQ(std::get<PingReplyResult>(r).device, Device);

    r = Decode(BuildLinkReply({Device, Pc, false, "", {}, ""}));
    ASSERT_TRUE(std::holds_alternative<LinkReplyResult>(r));
    EXPECT_EQ(std::get<LinkReplyResult>(r).result.statusText, "wireless connection fails");
    EXPECT_EQ(std::get<LinkReplyResult>(r).device, Device);
}

TEST(DecodeReply, Filters)
{
    const Bytes good = BuildPingCountReply(Device, Pc, 1);
    struct Case {
        const char* name;
        Bytes bytes;
        DropReason want;
    } cases[] = {
        {"empty", {}, DropReason::NotAReply},
        {"zeroed head of a failed receive", Bytes(20, 0), DropReason::NotAReply},
        {"a request", BuildPingCountReply(Device, Pc, 1), DropReason::NotAReply},
        {"wrong marker", good, DropReason::NotAReply},
        {"another PC", BuildPingCountReply(Device, {0x02, 0x11, 0x22, 0x33, 0x44, 0x56}, 1), DropReason::NotForUs},
        {"broadcast addressee", BuildPingCountReply(Device, BroadcastMac, 1), DropReason::NotForUs},
    };
    cases[2].bytes[1] = 1;
    cases[3].bytes[0] = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Dropped(c.bytes), c.want);
    }
    for (int op : {0, 2, 16, 32, 48, 50, 255}) {
        Bytes b = good;
        b[2] = static_cast<std::uint8_t>(op);
        EXPECT_EQ(Dropped(b), DropReason::OtherOpcode) << op;
    }
    // Each byte of the addressee matters.
    for (std::size_t i = 9; i < 15; ++i) {
        Bytes b = good;
        b[i] ^= 0x01;
        EXPECT_EQ(Dropped(b), DropReason::NotForUs) << i;
    }
}

TEST(DecodeReply, TruncatedRepliesAreMalformedNotRead)
{
    for (const Bytes& whole : {BuildScanReply({Device, Pc, {10, 0, 0, 1}, "1.0", "SN", "Name", "pw"}),
                               BuildPingMessageReply(Device, Pc, "timeout"),
                               BuildLinkReply({Device, Pc, true, "first", {}, "second"})}) {
        for (std::size_t n = DatagramHeader::Size; n < whole.size(); ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(Dropped(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n))),
                      DropReason::Malformed);
        }
    }
}

TEST(DecodeReply, OversizedDatagramHandledByItsFirst512Bytes)
{
    Bytes reply = BuildPingMessageReply(Device, Pc, "ok");
    reply.resize(600, 0xEE);
    const auto r = Decode(reply);
    ASSERT_TRUE(std::holds_alternative<PingReplyResult>(r));
    EXPECT_EQ(std::get<PingReplyResult>(r).statusText, "ok");
}

}  // namespace
}  // namespace vantor
