// SPDX-License-Identifier: Apache-2.0
#include "protocol/byte_reader.h"

#include <gtest/gtest.h>

#include <functional>

#include "exact_bytes.h"
#include "protocol/byte_writer.h"

namespace vantor {
namespace {

using testing::ExactBytes;

// Exercises ByteReader as a cursor over bytes it does not own: a successful getter moves it
// forward, and one that finds too little answers empty, or false for skip. Input passes through
// ExactBytes, and the reader is built on its view, so the buffer has to outlive the reader and the
// views it hands out. Text copies such a view into a string for comparison.
std::string Text(std::span<const std::uint8_t> v)
{
    return std::string(v.begin(), v.end());
}

TEST(ByteReader, ReadsInBothByteOrders)
{
    // The same four bytes twice, so the two results can differ through byte order alone.
    const Bytes bytes{0x01, 0x02, 0x03, 0x04, 0x01, 0x02, 0x03, 0x04, 0xFE};
    ExactBytes exact(bytes);
    ByteReader r(exact.view());
    EXPECT_EQ(r.u32be(), 0x01020304u);
    EXPECT_EQ(r.u32le(), 0x04030201u);
    EXPECT_EQ(r.u8(), 0xFE);
    EXPECT_EQ(r.remaining(), 0u);
    EXPECT_FALSE(r.u8().has_value());
}

TEST(ByteReader, MirrorsTheWriter)
{
    ByteWriter w;
    // The element is a type byte, a length byte of 4 and the value, which the reads below take
    // apart one by one. text() adds no terminator, so u8(0) supplies the one nulTerminated() looks
    // for.
    w.u32le(0xC0A8010Au).u32be(0xC0A8010Au).elementU32le(ElementType::SubnetMask, 0xFFFFFF00u).text("abc").u8(0);
    const Bytes bytes = w.take();
    ExactBytes exact(bytes);
    ByteReader r(exact.view());
    EXPECT_EQ(r.u32le(), 0xC0A8010Au);
    EXPECT_EQ(r.u32be(), 0xC0A8010Au);
    EXPECT_EQ(r.u8(), static_cast<std::uint8_t>(ElementType::SubnetMask));
    const auto mask = r.lengthPrefixed();
    ASSERT_TRUE(mask.has_value());
    // A second reader over the element's value cannot run into the bytes behind it.
    EXPECT_EQ(ByteReader(*mask).u32le(), 0xFFFFFF00u);
    EXPECT_EQ(Text(*r.nulTerminated()), "abc");
    EXPECT_EQ(r.remaining(), 0u);
}

TEST(ByteReader, FixedArraysAndLengthPrefixedViews)
{
    const Bytes bytes{0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 3, 'x', 'y', 'z', 0, 9};
    ExactBytes exact(bytes);
    ByteReader r(exact.view());
    EXPECT_EQ(r.array<6>(), (std::array<std::uint8_t, 6>{0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E}));
    const auto three = r.lengthPrefixed();
    ASSERT_TRUE(three.has_value());
    EXPECT_EQ(Text(*three), "xyz");
    // Six array bytes and the length byte come first, so the payload starts at index 7.
    EXPECT_EQ(three->data(), exact.view().data() + 7);  // a view, not a copy
    // A length of 0 is a present but empty view, not a failed read.
    const auto none = r.lengthPrefixed();
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->empty());
    EXPECT_EQ(r.u8(), 9);
}

TEST(ByteReader, NulTerminatedTexts)
{
    const Bytes bytes{0, 'a', 'b', 0, 'c'};
    ExactBytes exact(bytes);
    ByteReader r(exact.view());
    // The terminator is consumed but left out of the text: the first read takes just the 0 at the
    // front, and the second starts at the a.
    EXPECT_EQ(Text(*r.nulTerminated()), "");
    EXPECT_EQ(Text(*r.nulTerminated()), "ab");
    EXPECT_FALSE(r.nulTerminated().has_value());  // "c" never ends
    EXPECT_EQ(r.u8(), 'c');                       // and was not consumed
}

TEST(ByteReader, EveryGetterRefusesWhatIsShort)
{
    // Each getter, on every length short of what it needs, answers "absent"
    // and reads nothing outside the exact buffer.
    struct Case {
        const char* name;
        // Exactly as many bytes as the getter needs: the full read leaves nothing over, and every
        // shorter prefix must fail.
        Bytes whole;
        std::function<bool(ByteReader&)> read;
    } cases[] = {
        {"u8", {7}, [](ByteReader& r) { return r.u8().has_value(); }},
        {"u32be", {1, 2, 3, 4}, [](ByteReader& r) { return r.u32be().has_value(); }},
        {"u32le", {1, 2, 3, 4}, [](ByteReader& r) { return r.u32le().has_value(); }},
        {"array", {1, 2, 3, 4, 5, 6}, [](ByteReader& r) { return r.array<6>().has_value(); }},
        {"bytes", {1, 2, 3}, [](ByteReader& r) { return r.bytes(3).has_value(); }},
        {"skip", {1, 2, 3}, [](ByteReader& r) { return r.skip(3); }},
        {"lengthPrefixed", {3, 'a', 'b', 'c'}, [](ByteReader& r) { return r.lengthPrefixed().has_value(); }},
        {"nulTerminated", {'a', 'b', 0}, [](ByteReader& r) { return r.nulTerminated().has_value(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExactBytes whole(c.whole);
        ByteReader full(whole.view());
        EXPECT_TRUE(c.read(full));
        EXPECT_EQ(full.remaining(), 0u);
        // For lengthPrefixed, n = 0 lacks the length byte itself, while 1 to 3 have a length of 3
        // with too few bytes behind it.
        for (std::size_t n = 0; n < c.whole.size(); ++n) {
            SCOPED_TRACE(n);
            // A shorter view of c.whole would still have the cut bytes lying right behind it,
            // where an overrun could go unnoticed.
            ExactBytes cut(ByteView(c.whole).first(n));
            ByteReader r(cut.view());
            EXPECT_FALSE(c.read(r));
        }
    }
}

TEST(ByteReader, FailedFixedReadConsumesNothing)
{
    const Bytes bytes{1, 2, 3};
    ExactBytes exact(bytes);
    ByteReader r(exact.view());
    EXPECT_FALSE(r.u32be().has_value());
    EXPECT_FALSE(r.array<6>().has_value());
    EXPECT_FALSE(r.skip(4));
    EXPECT_EQ(r.remaining(), 3u);
    // Reading the first byte now shows that none of the three refusals moved the cursor.
    EXPECT_EQ(r.u8(), 1);
}

}  // namespace
}  // namespace vantor
