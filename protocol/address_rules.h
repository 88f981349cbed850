// SPDX-License-Identifier: Apache-2.0
// Dotted-quad and MAC texts, and the small address calculations built on them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "types.h"

namespace vantor {

// Strict dotted quad: digits and exactly three separating dots, each group
// 0..255 in decimal (leading zeros are not octal). On failure `out` is left as
// it was, so a caller that carries on still holds its previous value.
bool ParseDottedQuad(std::string_view text, AddressValue& out);
std::optional<AddressValue> ParseDottedQuad(std::string_view text);

std::string FormatDottedQuad(AddressValue value);

// 0-9, A-F, a-f give their value; anything else gives 0.
int HexDigitValue(char c);

// Reads the pairs at positions 0,3,...,15 and never looks at the separators;
// characters missing from a short text count as 0.
MacAddress ParseMacText(std::string_view text);

// Six hexadecimal pairs separated by colons or dashes (one kind throughout),
// any case: what a person may type for a MAC.
std::optional<MacAddress> ParseMacStrict(std::string_view text);

// "%02X:%02X:%02X:%02X:%02X:%02X"
std::string FormatMacText(const MacAddress& mac);

// The class-based mask for the first octet.
AddressValue DefaultMask(AddressValue address);

// Multicast, reserved and the limited broadcast: first octet 224 or above.
bool IsRejectedPingTarget(AddressValue address);

// A neighbour of the PC's own address in its last octet: SuggestFreeAddress
// in the PC's /24 with nothing held.
std::string SuggestDeviceAddress(AddressValue pcAddress);

// A fixed address for a device beside the PC at `pcAddress`/`pcMask`: the
// first address above the PC's inside its subnet (below it when the PC is at
// .254 or .255 in its last octet), then the other way, skipping the subnet's
// network and broadcast addresses and every address in `held`. None when the
// subnet has no free address (a /31 or /32, a full one).
std::optional<AddressValue> SuggestFreeAddress(AddressValue pcAddress, AddressValue pcMask,
                                               const std::vector<AddressValue>& held);

// network <= device < network|~mask; an adapter without an address never matches.
bool InSubnetRange(AddressValue device, AddressValue adapterAddress, AddressValue adapterMask);

}  // namespace vantor
