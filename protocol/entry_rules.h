// SPDX-License-Identifier: Apache-2.0
// The checks on what a person enters for a ping test or a new address, and
// the words each failure is told with. The window's dialogs and vantor-cli
// both run exactly these, in this order.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "types.h"

namespace vantor {

enum class EntryError {
    NotAPositiveInteger,  // a number field that cannot be read
    AddressFormat,        // the address is not a dotted quad
    MaskFormat,           // the mask is not a dotted quad
    IncorrectPingTarget,  // multicast, reserved or the limited broadcast
    PingSizeRange,
    PingCountRange,
};

// The sentence a person is shown, exactly as the devices' tools word it.
const char* EntryErrorText(EntryError error);

inline constexpr std::uint32_t MaxPingCount = 100;
inline constexpr std::uint32_t MaxPingSize = 200;
inline constexpr std::uint32_t DefaultPingCount = 1;
inline constexpr std::uint32_t DefaultPingSize = 32;

// Characters of a number field that are looked at when it is read.
inline constexpr std::size_t NumberFieldReadLength = 31;

// Reading is forgiving about blanks and a plus sign but never about anything
// else: only the first 31 characters count; blanks and tabs may stand before
// and after the number; a leading plus is allowed, a minus never; a number
// too large for 32 bits reads as 4294967295; zero reads only when it is
// written with the digit 0 first (so "+0" does not). A field with no digits,
// or with anything after the number but blanks and tabs, cannot be read.
std::optional<std::uint32_t> ReadNumberField(std::u16string_view text);

struct PingEntry {
    AddressValue target = 0;
    std::uint32_t count = DefaultPingCount;
    std::uint32_t size = DefaultPingSize;
};

// After both number fields were read: the target is checked first, then the
// size, then the count, and only the first failure is told.
std::variant<PingEntry, EntryError> CheckPingEntry(std::string_view targetText, std::uint32_t count,
                                                   std::uint32_t size);

struct FixedAddressEntry {
    AddressValue address = 0;
    AddressValue mask = 0;
};

// The address is checked before the mask, so with both wrong only it is told.
std::variant<FixedAddressEntry, EntryError> CheckFixedAddressEntry(std::string_view addressText,
                                                                   std::string_view maskText);

}  // namespace vantor
