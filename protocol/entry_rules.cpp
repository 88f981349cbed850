// SPDX-License-Identifier: Apache-2.0
#include "entry_rules.h"

#include <algorithm>
#include <limits>

#include "address_rules.h"

namespace vantor {
namespace {

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

// ASCII digits only, so subtracting u'0' from an accepted character gives 0 to 9. A digit of
// another script ends the number and makes the field unreadable.
bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

}  // namespace

// There is no default case, so a compiler can warn when a new enumerator has no sentence.
// PingCountRange breaks out to the last return, which also answers for a value outside the enum.
const char* EntryErrorText(EntryError error)
{
    switch (error) {
    case EntryError::NotAPositiveInteger:
        return "Please enter a positive integer.";
    case EntryError::AddressFormat:
        return "IP address must be dotted quad format: 123.123.123.123";
    case EntryError::MaskFormat:
        return "Subnet mask must be dotted quad format: 255.255.255.0";
    case EntryError::IncorrectPingTarget:
        return "Incorrect IP Address";
    case EntryError::PingSizeRange:
        return "The ping size must be between 1 to 200";
    case EntryError::PingCountRange:
        break;
    }
    return "The ping number must be between 1 to 100";
}

std::optional<std::uint32_t> ReadNumberField(std::u16string_view text)
{
    constexpr std::uint64_t Largest = std::numeric_limits<std::uint32_t>::max();
    const std::u16string_view looked = text.substr(0, NumberFieldReadLength);
    const std::size_t end = looked.size();

    std::size_t i = 0;
    while (i < end && IsBlank(looked[i])) ++i;
    // Remembered from before the plus sign is skipped, because the zero test at the end needs to
    // know which character the number began with.
    const std::size_t numberStart = i;
    if (i < end && looked[i] == u'+') ++i;

    const std::size_t digitsStart = i;
    std::uint64_t value = 0;
    for (; i < end && IsDigit(looked[i]); ++i) {
        // Saturates: once past 32 bits the number stays at the largest value,
        // and ten times that still fits 64 bits.
        value = std::min(value * 10 + static_cast<std::uint64_t>(looked[i] - u'0'), Largest);
    }
    // Stops an empty or blank field, a lone "+", and "-5", whose minus is neither blank nor digit.
    if (i == digitsStart) return std::nullopt;

    while (i < end && IsBlank(looked[i])) ++i;
    if (i != end) return std::nullopt;

    // "+0" has the value 0 but starts with the plus, so it is refused; "00" starts with the digit
    // and reads as 0. "+5" passes because its value is not zero.
    if (value == 0 && looked[numberStart] != u'0') return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// A number that ReadNumberField capped at 4294967295 exceeds both limits, so an oversized entry is
// told as a range error, not as an unreadable number.
std::variant<PingEntry, EntryError> CheckPingEntry(std::string_view targetText, std::uint32_t count,
                                                   std::uint32_t size)
{
    const auto target = ParseDottedQuad(targetText);
    if (!target) return EntryError::AddressFormat;
    if (IsRejectedPingTarget(*target)) return EntryError::IncorrectPingTarget;
    if (size < 1 || size > MaxPingSize) return EntryError::PingSizeRange;
    if (count < 1 || count > MaxPingCount) return EntryError::PingCountRange;
    return PingEntry{*target, count, size};
}

std::variant<FixedAddressEntry, EntryError> CheckFixedAddressEntry(std::string_view addressText,
                                                                   std::string_view maskText)
{
    const auto address = ParseDottedQuad(addressText);
    if (!address) return EntryError::AddressFormat;
    const auto mask = ParseDottedQuad(maskText);
    if (!mask) return EntryError::MaskFormat;
    return FixedAddressEntry{*address, *mask};
}

}  // namespace vantor
