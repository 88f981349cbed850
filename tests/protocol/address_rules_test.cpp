// SPDX-License-Identifier: Apache-2.0
#include "protocol/address_rules.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

// Checks the conversions between text and numbers for addresses and MACs, and the rules built on
// the numbers: default mask, ping targets, the suggested neighbour and subnet membership. Quad
// packs four octets with the first in the top byte, so expected values do not depend on the parser
// under test and unsigned comparison orders addresses as their octets read. Most cases sit on both
// sides of a boundary, where an off-by-one or a signed comparison would show.
constexpr AddressValue Quad(unsigned a, unsigned b, unsigned c, unsigned d)
{
    // The operands are unsigned because 192 << 24 does not fit a signed 32-bit int. Octets are not
    // checked: a value above 255 would spill into its neighbour. Quad(192, 168, 1, 10) gives
    // 0xC0A8010A.
    return (a << 24) | (b << 16) | (c << 8) | d;
}

TEST(ParseDottedQuad, AcceptsAndOrdersOctets)
{
    struct Case {
        const char* text;
        AddressValue want;
    } cases[] = {
        {"192.168.1.10", Quad(192, 168, 1, 10)},
        {"0.0.0.0", 0},
        {"255.255.255.255", 0xFFFFFFFFu},
        {"001.002.003.004", Quad(1, 2, 3, 4)},  // leading zeros are decimal, not octal
        {"010.0.0.255", Quad(10, 0, 0, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        AddressValue v = 0x12345678;
        ASSERT_TRUE(ParseDottedQuad(c.text, v));
        EXPECT_EQ(v, c.want);
    }
}

TEST(ParseDottedQuad, RejectsAndLeavesOutputUntouched)
{
    // 4294967297 is 2^32 + 1 and would become 1 in 32-bit arithmetic, a valid octet, unless the
    // range is checked while digits are read.
    const char* cases[] = {
        "",          "1.2.3",     "1.2.3.4.5", "1.2.3.",  ".1.2.3",      "1..2.3",   "1.2.3.256",
        "1.2.3.4294967297",  // many digits must not wrap around to a small octet
        " 1.2.3.4",  "1.2.3.4 ",  "1.2.3.-4",  "1.2.3.a", "+1.2.3.4",    "1.2.3.4\n", "1.2.3.4.",
        "...",       "1.2.3.1000",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        AddressValue v = 0xCAFEF00D;
        EXPECT_FALSE(ParseDottedQuad(text, v));
        EXPECT_EQ(v, 0xCAFEF00Du);
        // The one-argument form reports failure as an empty optional, so bad text cannot be taken
        // for 0.0.0.0.
        EXPECT_FALSE(ParseDottedQuad(std::string_view(text)).has_value());
    }
}

TEST(ParseDottedQuad, StopsAtTheViewEvenWithoutNul)
{
    // The view covers seven of the eight characters. A parser that ran on to the 5 would read the
    // last octet as 45.
    const char buffer[] = {'1', '.', '2', '.', '3', '.', '4', '5'};
    EXPECT_EQ(ParseDottedQuad(std::string_view(buffer, 7)), Quad(1, 2, 3, 4));
}

TEST(HexDigitValue, CoversEveryCharacter)
{
    // Counts in int because a signed char could never reach 128 and the loop would not end. The
    // negative half covers bytes above 0x7F, which must not be used as an index unchecked.
    for (int c = -128; c < 128; ++c) {
        const char ch = static_cast<char>(c);
        int want = 0;
        if (ch >= '0' && ch <= '9') want = ch - '0';
        if (ch >= 'a' && ch <= 'f') want = ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') want = ch - 'A' + 10;
        EXPECT_EQ(HexDigitValue(ch), want) << c;
    }
}

TEST(MacText, ParseIgnoresSeparatorsAndCountsNonHexAsZero)
{
    const MacAddress want{0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E};
    EXPECT_EQ(ParseMacText("00:0a:1B:2c:3D:4e"), want);
    EXPECT_EQ(ParseMacText("00-0A-1B-2C-3D-4E"), want);
    // The G counts as 0 but keeps its place, so the digits after it do not shift.
    EXPECT_EQ(ParseMacText("0G:00:00:00:00:01"), (MacAddress{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(ParseMacText("00:0A:1B:2C:3D:4Eignored"), want);
    // A short text reads missing characters as 0 rather than past its end.
    EXPECT_EQ(ParseMacText("FF:FF"), (MacAddress{0xFF, 0xFF, 0, 0, 0, 0}));
}

TEST(MacText, FormatIsUpperCaseWithColonsAndRoundTrips)
{
    const MacAddress mac{0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E};
    EXPECT_EQ(FormatMacText(mac), "00:0A:1B:2C:3D:4E");
    EXPECT_EQ(ParseMacText(FormatMacText(mac)), mac);
    EXPECT_EQ(FormatMacText(BroadcastMac), "FF:FF:FF:FF:FF:FF");
}

TEST(MacText, StrictFormForTypedInput)
{
    const MacAddress want{0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E};
    EXPECT_EQ(ParseMacStrict("00:0a:1B:2c:3D:4e"), want);
    EXPECT_EQ(ParseMacStrict("00-0A-1B-2C-3D-4E"), want);
    // Each entry breaks one rule: all six bytes, no trailing separator, one kind of separator
    // throughout, hex digits, colons or dashes, no blanks. The lenient parser above takes the 0G
    // text as a valid MAC; this one must refuse it.
    for (const char* bad : {"", "00:0A:1B:2C:3D", "00:0A:1B:2C:3D:4E:", "00-0A:1B:2C:3D:4E", "0G:00:00:00:00:01",
                            "000A1B2C3D4E", "00.0A.1B.2C.3D.4E", " 00:0A:1B:2C:3D:4E"}) {
        EXPECT_FALSE(ParseMacStrict(bad).has_value()) << bad;
    }
}

TEST(DefaultMask, FollowsTheAddressClass)
{
    struct Case {
        AddressValue address;
        const char* mask;
    } cases[] = {
        {Quad(0, 0, 0, 1), "255.0.0.0"},         {Quad(10, 0, 0, 1), "255.0.0.0"},
        {Quad(127, 0, 0, 1), "255.0.0.0"},       {Quad(128, 0, 0, 1), "255.255.0.0"},
        {Quad(191, 255, 0, 1), "255.255.0.0"},   {Quad(192, 168, 1, 1), "255.255.255.0"},
        {Quad(223, 1, 1, 1), "255.255.255.0"},   {Quad(224, 0, 0, 1), "255.255.255.255"},
        {Quad(255, 255, 255, 255), "255.255.255.255"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDottedQuad(DefaultMask(c.address)), c.mask) << FormatDottedQuad(c.address);
    }
}

TEST(IsRejectedPingTarget, FirstOctet224AndAbove)
{
    // The highest address still accepted, one below 224.0.0.0. Zero and loopback pass as well,
    // since the rule looks at the upper end alone.
    EXPECT_FALSE(IsRejectedPingTarget(Quad(223, 255, 255, 255)));
    EXPECT_FALSE(IsRejectedPingTarget(Quad(0, 0, 0, 0)));
    EXPECT_FALSE(IsRejectedPingTarget(Quad(127, 0, 0, 1)));
    for (AddressValue a : {Quad(224, 0, 0, 0), Quad(239, 1, 1, 1), Quad(240, 0, 0, 1), 0xFFFFFFFFu})
        EXPECT_TRUE(IsRejectedPingTarget(a)) << FormatDottedQuad(a);
}

TEST(SuggestDeviceAddress, NeighbourInTheLastOctet)
{
    struct Case {
        AddressValue pc;
        const char* want;
    } cases[] = {
        {Quad(192, 168, 1, 5), "192.168.1.6"},
        {Quad(192, 168, 1, 254), "192.168.1.253"},
        {Quad(192, 168, 1, 253), "192.168.1.254"},
        {Quad(10, 0, 0, 0), "10.0.0.1"},
        {Quad(192, 168, 1, 255), "192.168.1.254"},  // the rule has no octet for .255; step down
    };
    for (const auto& c : cases) {
        const std::string got = SuggestDeviceAddress(c.pc);
        EXPECT_EQ(got, c.want);
        // The suggestion is text, so it must also be something the parser takes back.
        EXPECT_TRUE(ParseDottedQuad(got).has_value());
    }
}

TEST(InSubnetRange, NetworkIncludedBroadcastExcludedUnsigned)
{
    struct Case {
        // The rows list the device last, but InSubnetRange takes it first. All three share one
        // type, so the compiler would not notice a swap.
        AddressValue adapter, mask, device;
        bool in;
    } cases[] = {
        {Quad(192, 168, 1, 5), Quad(255, 255, 255, 0), Quad(192, 168, 1, 0), true},
        {Quad(192, 168, 1, 5), Quad(255, 255, 255, 0), Quad(192, 168, 1, 1), true},
        {Quad(192, 168, 1, 5), Quad(255, 255, 255, 0), Quad(192, 168, 1, 254), true},
        {Quad(192, 168, 1, 5), Quad(255, 255, 255, 0), Quad(192, 168, 1, 255), false},
        {Quad(192, 168, 1, 5), Quad(255, 255, 255, 0), Quad(192, 168, 2, 1), false},
        {Quad(192, 168, 1, 5), 0xFFFFFFFFu, Quad(192, 168, 1, 5), false},  // a /32 holds nobody
        {Quad(192, 168, 1, 5), 0, Quad(1, 2, 3, 4), true},
        {Quad(192, 168, 1, 5), 0, 0xFFFFFFFFu, false},
        {0, 0, Quad(1, 2, 3, 4), false},  // no address, no subnet
        {0, Quad(255, 0, 0, 0), 0, false},
        {Quad(10, 1, 2, 3), Quad(255, 0, 0, 0), Quad(10, 255, 255, 254), true},
        {Quad(10, 1, 2, 3), Quad(255, 0, 0, 0), Quad(9, 255, 255, 255), false},
        {Quad(10, 0, 0, 1), 0, Quad(200, 1, 1, 1), true},  // a signed compare would say no
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(FormatDottedQuad(c.adapter) + "/" + FormatDottedQuad(c.mask) + " " + FormatDottedQuad(c.device));
        EXPECT_EQ(InSubnetRange(c.device, c.adapter, c.mask), c.in);
    }
}

}  // namespace
}  // namespace vantor
