/*
 * Checks how the text of a number field becomes an unsigned 32-bit value, or no value when it
 * cannot be read, and how such a value is written back. One table feeds texts to ReadNumberField
 * and covers signs, blanks, saturation and the cut after 31 characters. A second test covers the
 * way back through ShowNumberField.
 */
#include <gtest/gtest.h>

#include "dialogs/icmp_number_field.h"

namespace vantor::dialogs {
namespace {

TEST(NumberField, ReadsByTheFieldRule)
{
    struct Case {
        const char* why;
        QString text;
        // No value means the text is not a number, which is kept apart from a valid 0.
        std::optional<std::uint32_t> value;
    };
    // Thirty blanks put the next character exactly on the 31-character limit. In thirty + "56" the
    // 5 is character 31 and counts, the 6 is character 32 and is cut, so the result is 5.
    const QString thirty(30, u' ');
    const Case cases[] = {
        {"plain", "32", 32u},
        {"leading zeros are decimal", "010", 10u},
        {"zero", "0", 0u},
        {"zero with more zeros", "000", 0u},
        {"blanks and tabs around", " \t 7\t ", 7u},
        {"plus sign", "+5", 5u},
        {"plus after blanks", "  +5  ", 5u},
        {"largest", "4294967295", 4294967295u},
        {"one more saturates", "4294967296", 4294967295u},
        {"far beyond saturates", "99999999999999999999", 4294967295u},
        {"zero after a plus is not a zero written with 0 first", "+0", std::nullopt},
        {"minus", "-1", std::nullopt},
        {"minus zero", "-0", std::nullopt},
        {"empty", "", std::nullopt},
        {"blanks only", "   ", std::nullopt},
        {"plus only", "+", std::nullopt},
        {"two plus signs", "++5", std::nullopt},
        {"blank between sign and digits", "+ 5", std::nullopt},
        {"letter after the digits", "5x", std::nullopt},
        {"letter before the digits", "x5", std::nullopt},
        {"digits split by a blank", "1 2", std::nullopt},
        {"decimal point", "1.5", std::nullopt},
        {"hexadecimal", "0x10", std::nullopt},
        {"newline is not a blank", "5\n", std::nullopt},
        {"other digits than ASCII", QString::fromUtf8("\xd9\xa3"), std::nullopt},  // Arabic-Indic three
        {"only 31 characters are looked at: the letter is the 32nd", "7" + thirty + "x", 7u},
        {"the letter as the 31st is looked at", "7" + QString(29, u' ') + "x", std::nullopt},
        {"a number cut at 31 characters", thirty + "56", 5u},
        {"31 digits saturate, the rest is not read", QString(31, u'9') + "x", 4294967295u},
        {"a number behind 31 blanks is not seen", QString(31, u' ') + "5", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ReadNumberField(c.text), c.value);
    }
}

TEST(NumberField, ShowsDecimalWithoutLeadingZeros)
{
    EXPECT_EQ(ShowNumberField(0), "0");
    EXPECT_EQ(ShowNumberField(32), "32");
    // The largest value also guards against signed printing, which would show -1.
    EXPECT_EQ(ShowNumberField(4294967295u), "4294967295");
}

}  // namespace
}  // namespace vantor::dialogs
