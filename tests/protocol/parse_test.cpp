/*
 * Checks the field reader that is laid over one received datagram. Attach must accept the head
 * first; the getters then find each field by stepping over the lengths or texts before it, and
 * give an empty optional when a field is missing or does not belong to the reply. Replies come
 * from the Build functions, so positions are tested against real layouts. Texts are views into the
 * attached bytes, so those bytes must outlive their use.
 */
#include "protocol/parse.h"

#include <gtest/gtest.h>

#include "exact_bytes.h"
#include "protocol/replies.h"

namespace vantor {
namespace {

using testing::ExactBytes;

const MacAddress Pc{0x02, 0x11, 0x22, 0x33, 0x44, 0x55};
const MacAddress Device{0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E};

// Takes the length from the view and not from a NUL, so a view one byte too long or too short
// shows up in the comparison.
std::string Text(ByteView v)
{
    return std::string(v.begin(), v.end());
}

// The head is 15 bytes, so a cut at 14 is the longest one that must be refused. Each refused
// variant breaks one thing in a reply that was accepted before.
TEST(Parse, AttachTestsTheHead)
{
    Bytes reply = BuildPingCountReply(Device, Pc, 3);
    Parse p;
    EXPECT_TRUE(p.Attach(reply));
    EXPECT_EQ(p.GetOpcode(), 33);
    EXPECT_EQ(p.GetSourceMac(), Device);
    EXPECT_EQ(p.GetDestinationMac(), Pc);

    Bytes request = reply;
    request[1] = 1;  // 02 01: a request, another PC's scan for instance
    EXPECT_FALSE(p.Attach(request));
    Bytes other = reply;
    other[0] = 3;
    EXPECT_FALSE(p.Attach(other));
    EXPECT_FALSE(p.Attach(ByteView{}));
    EXPECT_FALSE(p.Attach(ByteView(reply).first(14)));  // a head cut short
    const Bytes zeroed(20, 0);                           // a receive that delivered nothing
    EXPECT_FALSE(p.Attach(zeroed));
}

TEST(Parse, ScanReplyFieldsShiftWithTheirLengths)
{
    ScanReplyFields f{Device, Pc, {0xC0, 0xA8, 0x01, 0x0A}, "", "SN-77", "Hall 3", "pw"};
    const Bytes reply = BuildScanReply(f);
    Parse p;
    ASSERT_TRUE(p.Attach(reply));
    EXPECT_EQ(p.GetAddress(), (std::array<std::uint8_t, 4>{0xC0, 0xA8, 0x01, 0x0A}));
    // L1 = 0 puts the serial number's length at byte 24 and its text at 25.
    EXPECT_EQ(p.GetFirmwareVersionLength(), 0);
    EXPECT_EQ(reply[24], 5);
    // Comparing pointers proves that the view starts at the right byte of the datagram itself and
    // is no copy.
    EXPECT_EQ(p.GetSerialNumber()->data(), reply.data() + 25);
    EXPECT_EQ(Text(*p.GetSerialNumber()), "SN-77");
    EXPECT_EQ(Text(*p.GetDeviceName()), "Hall 3");
    EXPECT_EQ(p.GetDeviceNameLength(), 6);
    EXPECT_EQ(Text(*p.GetPassword()), "pw");
    // 29 is the password's position when the three texts before it are empty; their lengths 0, 5
    // and 6 move it to byte 40.
    EXPECT_EQ(p.GetPassword()->data(), reply.data() + 29 + 0 + 5 + 6);
}

TEST(Parse, AddressOnlyForScanReplies)
{
    Parse p;
    const Bytes ping = BuildPingCountReply(Device, Pc, 1);
    ASSERT_TRUE(p.Attach(ping));
    EXPECT_FALSE(p.GetAddress().has_value());
    const Bytes link = BuildLinkReply({Device, Pc, true, "a", {}, "b"});
    ASSERT_TRUE(p.Attach(link));
    EXPECT_FALSE(p.GetAddress().has_value());
}

TEST(Parse, LinkReplyPositionsFollowTheFirstText)
{
    LinkReplyFields f{Device, Pc, true, "", {}, "tail"};
    // Different values per counter, so that reading a neighbour's four bytes would show.
    for (std::uint32_t i = 0; i < 12; ++i) f.counters[i] = i + 1;
    const Bytes reply = BuildLinkReply(f);
    Parse p;
    ASSERT_TRUE(p.Attach(reply));
    EXPECT_EQ(reply[17], 0);  // empty first text: its NUL at 17, counter 1 at 18-21
    EXPECT_EQ(reply[21], 1);
    EXPECT_EQ(p.GetLinkCounter(1), 1u);
    EXPECT_EQ(p.GetLinkCounter(12), 12u);
    // Twelve counters of four bytes follow byte 18, and 18 + 48 = 66.
    EXPECT_EQ(p.GetLinkText(2)->data(), reply.data() + 66);
    EXPECT_EQ(Text(*p.GetLinkText(2)), "tail");
    // A text number other than 1 or 2 gives an empty view, while a counter number outside 1 to 12
    // gives no value at all.
    EXPECT_TRUE(p.GetLinkText(3)->empty());
    EXPECT_TRUE(p.GetLinkText(0)->empty());
    EXPECT_FALSE(p.GetLinkCounter(0).has_value());
    EXPECT_FALSE(p.GetLinkCounter(13).has_value());
}

TEST(Parse, EveryTruncationOfAScanReplyIsRefused)
{
    const Bytes whole = BuildScanReply({Device, Pc, {10, 0, 0, 1}, "1.0.4", "A1B2", "North", "secret"});
    for (std::size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE(n);
        ExactBytes cut(ByteView(whole).first(n));
        Parse p;
        // Cuts below 15 bytes have no whole head and stop here; longer ones attach and must fail
        // at the password.
        if (!p.Attach(cut.view())) continue;
        // Whatever is missing, the password (the last field) cannot be read.
        EXPECT_FALSE(p.GetPassword().has_value());
    }
}

TEST(Parse, ReadsNoMoreThanTheReceiveBuffer)
{
    // 600 bytes arrive: the password would only be complete beyond byte 512.
    ScanReplyFields f{Device, Pc, {10, 0, 0, 1}, std::string(200, 'f'), std::string(200, 's'), "n", "pass"};
    Bytes reply = BuildScanReply(f);
    reply.resize(600, 'x');
    Parse p;
    // The fields take 29 + 200 + 200 + 1 + 4 = 434 bytes and the rest is padding, so the name at
    // byte 427 is within reach.
    ASSERT_TRUE(p.Attach(reply));
    EXPECT_TRUE(p.GetDeviceName().has_value());
    // Now the password runs from byte 485 to 584. The datagram holds all of it, yet it must not be
    // given, because only the first 512 bytes count.
    f.serialNumber = std::string(255, 's');
    f.password = std::string(100, 'p');
    reply = BuildScanReply(f);
    ASSERT_GT(reply.size(), ReceiveBufferSize);
    // Attached anew because the assignment to reply may have moved its bytes.
    ASSERT_TRUE(p.Attach(reply));
    EXPECT_FALSE(p.GetPassword().has_value());
}

}  // namespace
}  // namespace vantor
