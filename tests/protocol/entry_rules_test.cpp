// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <string>

#include "protocol/entry_rules.h"

namespace vantor {
namespace {

// Holds the number field to optional blanks and tabs, one optional plus sign, ASCII digits, then
// blanks and tabs again. Digits are read as decimal, so "010" is 10 and not octal 8. A value too
// large for 32 bits is not refused but becomes 4294967295, which leaves it to the later range
// checks to turn it down.
TEST(EntryRules, NumberFieldReading)
{
    // An empty value means the field is refused. That differs from a value of 0, which "0" and
    // "000" yield, so a caller has to test for presence and not for zero.
    struct Case {
        const char* why;
        std::u16string text;
        std::optional<std::uint32_t> value;
    };
    // Fills the rows that probe the 31-character limit. In "7" + 30 blanks + "x" the letter is the
    // 32nd character, so it goes unseen and the result is 7; with 29 blanks it is the 31st and the
    // field is refused. With 30 blanks before "56", only the 5 is inside the limit, so the result
    // is 5 and not 56.
    const std::u16string thirty(30, u' ');
    const Case cases[] = {
        {"plain", u"32", 32u},
        {"leading zeros are decimal", u"010", 10u},
        {"zero", u"0", 0u},
        {"zero with more zeros", u"000", 0u},
        {"blanks and tabs around", u" \t 7\t ", 7u},
        {"plus sign", u"+5", 5u},
        {"plus after blanks", u"  +5  ", 5u},
        {"largest", u"4294967295", 4294967295u},
        {"one more saturates", u"4294967296", 4294967295u},
        {"far beyond saturates", u"99999999999999999999", 4294967295u},
        {"zero after a plus is not a zero written with 0 first", u"+0", std::nullopt},
        {"minus", u"-1", std::nullopt},
        {"minus zero", u"-0", std::nullopt},
        {"empty", u"", std::nullopt},
        {"blanks only", u"   ", std::nullopt},
        {"plus only", u"+", std::nullopt},
        {"two plus signs", u"++5", std::nullopt},
        {"blank between sign and digits", u"+ 5", std::nullopt},
        {"letter after the digits", u"5x", std::nullopt},
        {"letter before the digits", u"x5", std::nullopt},
        {"digits split by a blank", u"1 2", std::nullopt},
        {"decimal point", u"1.5", std::nullopt},
        {"hexadecimal", u"0x10", std::nullopt},
        {"newline is not a blank", u"5\n", std::nullopt},
        {"other digits than ASCII", u"\u0663", std::nullopt},  // Arabic-Indic three
        {"only 31 characters are looked at: the letter is the 32nd", u"7" + thirty + u"x", 7u},
        {"the letter as the 31st is looked at", u"7" + std::u16string(29, u' ') + u"x", std::nullopt},
        {"a number cut at 31 characters", thirty + u"56", 5u},
        {"31 digits saturate, the rest is not read", std::u16string(31, u'9') + u"x", 4294967295u},
        {"a number behind 31 blanks is not seen", std::u16string(31, u' ') + u"5", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Compares optionals, so one check covers both outcomes: a refused field matches only
        // nullopt, and a number matches only the same number.
        EXPECT_EQ(ReadNumberField(c.text), c.value);
    }
}

// The order of the checks decides which error is told when several values are wrong, so rows with
// two or three bad values matter as much as those with one. Changing the order in CheckPingEntry
// would still refuse these entries, but with other words on the screen.
TEST(EntryRules, PingEntryIsCheckedTargetFirstThenSizeThenCount)
{
    // The numbers arrive already read, while the target is still text. An entry without an error
    // is expected to be accepted.
    struct Case {
        const char* why;
        const char* target;
        std::uint32_t count;
        std::uint32_t size;
        std::optional<EntryError> error;
    };
    const Case cases[] = {
        {"the smallest test", "192.0.2.1", 1, 1, std::nullopt},
        {"the largest test", "192.0.2.1", 100, 200, std::nullopt},
        {"not a dotted quad", "192.0.2", 1, 32, EntryError::AddressFormat},
        {"the target before the numbers", "x", 0, 0, EntryError::AddressFormat},
        {"multicast", "224.0.0.1", 1, 32, EntryError::IncorrectPingTarget},
        {"limited broadcast", "255.255.255.255", 1, 32, EntryError::IncorrectPingTarget},
        {"the size before the count", "192.0.2.1", 0, 0, EntryError::PingSizeRange},
        {"size too large", "192.0.2.1", 1, 201, EntryError::PingSizeRange},
        {"count zero", "192.0.2.1", 0, 32, EntryError::PingCountRange},
        {"count too large", "192.0.2.1", 101, 32, EntryError::PingCountRange},
        {"a count read beyond 32 bits", "192.0.2.1", 4294967295u, 32, EntryError::PingCountRange},
        {"a size read beyond 32 bits", "192.0.2.1", 5, 4294967295u, EntryError::PingSizeRange},
        {"a blank before the target", " 192.0.2.1", 4, 32, EntryError::AddressFormat},
        {"a blank after the target", "192.0.2.1 ", 4, 32, EntryError::AddressFormat},
        {"empty target", "", 4, 32, EntryError::AddressFormat},
        {"a group above 255 before a bad size", "1.2.3.256", 4, 0, EntryError::AddressFormat},
        {"multicast before bad numbers", "224.0.0.1", 0, 0, EntryError::IncorrectPingTarget},
        {"a rejected target before a bad count", "239.1.1.1", 0, 32, EntryError::IncorrectPingTarget},
        {"a bad size before a bad count", "192.0.2.1", 0, 201, EntryError::PingSizeRange},
        {"the last address below multicast", "223.255.255.255", 3, 32, std::nullopt},
        {"0.0.0.0 is not rejected", "0.0.0.0", 1, 1, std::nullopt},
        {"loopback is not rejected", "127.0.0.1", 7, 32, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const auto checked = CheckPingEntry(c.target, c.count, c.size);
        if (c.error) {
            // Must be an ASSERT: std::get on the wrong alternative throws. A failure here leaves
            // the test at once, so later rows do not run.
            ASSERT_TRUE(std::holds_alternative<EntryError>(checked));
            EXPECT_EQ(std::get<EntryError>(checked), *c.error);
        } else {
            ASSERT_TRUE(std::holds_alternative<PingEntry>(checked));
            // Only the count is compared for the accepted rows; target and size are compared once,
            // after the loop.
            EXPECT_EQ(std::get<PingEntry>(checked).count, c.count);
        }
    }
    // Read as octal, "010" would be 8 and the target 0x08000005; decimal gives 10, hence
    // 0x0A000005 with the first group in the highest byte.
    const auto ok = std::get<PingEntry>(CheckPingEntry("010.0.0.5", 3, 64));
    EXPECT_EQ(ok.target, 0x0A000005u) << "leading zeros are not octal";
    EXPECT_EQ(ok.size, 64u);
}

// Any dotted quad is taken, with no test of class or shape; the address is
// checked before the mask, so with both wrong only the address is told.
TEST(EntryRules, FixedAddressIsCheckedBeforeItsMask)
{
    // The two expected values default to 0 so that rows expecting an error can leave them out;
    // they are compared only when the entry is accepted.
    struct Case {
        const char* why;
        const char* address;
        const char* mask;
        std::optional<EntryError> error;
        AddressValue addressValue = 0;
        AddressValue maskValue = 0;
    };
    const Case cases[] = {
        {"both fine", "198.51.100.20", "255.255.255.0", std::nullopt, 0xC6336414u, 0xFFFFFF00u},
        {"a mask of any shape", "10.1.0.20", "255.255.0.0", std::nullopt, 0x0A010014u, 0xFFFF0000u},
        {"no class or shape test", "0.0.0.0", "1.2.3.4", std::nullopt, 0u, 0x01020304u},
        {"leading zeros are decimal", "010.001.002.003", "255.255.255.000", std::nullopt, 0x0A010203u, 0xFFFFFF00u},
        {"leading zeros, a class A mask", "010.000.000.005", "255.0.0.0", std::nullopt, 0x0A000005u, 0xFF000000u},
        {"both wrong: only the address", "bad", "bad", EntryError::AddressFormat},
        {"empty address, wrong mask too", "", "nonsense", EntryError::AddressFormat},
        {"empty address, a good mask", "", "255.255.255.0", EntryError::AddressFormat},
        {"a group far above 255", "10.0.0.300", "255.255.255.0", EntryError::AddressFormat},
        {"three groups", "198.51.100", "255.255.255.0", EntryError::AddressFormat},
        {"a blank after the address", "198.51.100.20 ", "255.255.255.0", EntryError::AddressFormat},
        {"a blank before the address", " 198.51.100.20", "255.255.255.0", EntryError::AddressFormat},
        {"a group above 255", "198.51.100.256", "255.255.255.0", EntryError::AddressFormat},
        {"a sign in the address", "198.51.+100.20", "255.255.255.0", EntryError::AddressFormat},
        {"empty mask", "198.51.100.20", "", EntryError::MaskFormat},
        {"three mask groups", "10.1.0.20", "255.255.0", EntryError::MaskFormat},
        {"five mask groups", "198.51.100.20", "255.255.255.0.0", EntryError::MaskFormat},
        {"a sign in the mask", "198.51.100.20", "255.255.255.-0", EntryError::MaskFormat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const auto checked = CheckFixedAddressEntry(c.address, c.mask);
        if (c.error) {
            ASSERT_TRUE(std::holds_alternative<EntryError>(checked));
            EXPECT_EQ(std::get<EntryError>(checked), *c.error);
        } else {
            ASSERT_TRUE(std::holds_alternative<FixedAddressEntry>(checked));
            EXPECT_EQ(std::get<FixedAddressEntry>(checked).address, c.addressValue);
            // Both values are compared, so an entry with address and mask swapped would fail.
            EXPECT_EQ(std::get<FixedAddressEntry>(checked).mask, c.maskValue);
        }
    }
}

// The texts are pinned to the letter, so a change of wording has to be made here too.
TEST(EntryRules, EveryErrorHasItsOwnWords)
{
    // EXPECT_STREQ compares characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(EntryErrorText(EntryError::NotAPositiveInteger), "Please enter a positive integer.");
    EXPECT_STREQ(EntryErrorText(EntryError::AddressFormat), "IP address must be dotted quad format: 123.123.123.123");
    EXPECT_STREQ(EntryErrorText(EntryError::MaskFormat), "Subnet mask must be dotted quad format: 255.255.255.0");
    EXPECT_STREQ(EntryErrorText(EntryError::IncorrectPingTarget), "Incorrect IP Address");
    // The limits in this text and the next are plain words, not built from the numbers
    // CheckPingEntry uses. If a limit changes, the text and the ping rows above have to change
    // with it.
    EXPECT_STREQ(EntryErrorText(EntryError::PingSizeRange), "The ping size must be between 1 to 200");
    EXPECT_STREQ(EntryErrorText(EntryError::PingCountRange), "The ping number must be between 1 to 100");
}

}  // namespace
}  // namespace vantor
