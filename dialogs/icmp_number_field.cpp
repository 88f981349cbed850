/*
 * Reads a number field in one pass from left to right: blanks, an optional plus, digits, blanks.
 * Any text that does not fit gives nullopt, which keeps an unreadable field apart from one that
 * holds 0.
 */
#include "dialogs/icmp_number_field.h"

#include <algorithm>
#include <limits>

namespace vantor::dialogs {

namespace {

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

}  // namespace

std::optional<std::uint32_t> ReadNumberField(QStringView text)
{
    constexpr std::uint64_t Largest = std::numeric_limits<std::uint32_t>::max();
    const QStringView looked = text.left(NumberFieldReadLength);
    const qsizetype end = looked.size();

    qsizetype i = 0;
    while (i < end && IsBlank(looked[i])) ++i;
    const qsizetype numberStart = i;
    if (i < end && looked[i] == u'+') ++i;

    const qsizetype digitsStart = i;
    std::uint64_t value = 0;
    for (; i < end && IsDigit(looked[i]); ++i) {
        // Saturates: once past 32 bits the number stays at the largest value,
        // and ten times that still fits 64 bits.
        value = std::min(value * 10 + static_cast<std::uint64_t>(looked[i].unicode() - u'0'), Largest);
    }
    // No digit was consumed, as with an empty field, "+" or "-5".
    if (i == digitsStart) return std::nullopt;

    while (i < end && IsBlank(looked[i])) ++i;
    // Something other than blanks follows the number: "12 3" stops at the 3.
    if (i != end) return std::nullopt;

    // numberStart is at the plus sign when there is one, so "+0" fails here while "0" and "007"
    // pass.
    if (value == 0 && looked[numberStart] != u'0') return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

QString ShowNumberField(std::uint32_t value)
{
    return QString::number(value);
}

}  // namespace vantor::dialogs
