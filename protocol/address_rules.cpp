// SPDX-License-Identifier: Apache-2.0
#include "address_rules.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace vantor {

bool ParseDottedQuad(std::string_view text, AddressValue& out)
{
    if (text.empty()) return false;
    AddressValue value = 0;
    unsigned group = 0;
    unsigned groups = 0;
    bool inGroup = false;
    for (char c : text) {
        if (c == '.') {
            if (!inGroup) return false;  // leading dot or two dots in a row
            value = (value << 8) | group;
            ++groups;
            group = 0;
            inGroup = false;
            if (groups > 3) return false;
        } else if (c >= '0' && c <= '9') {
            group = group * 10 + static_cast<unsigned>(c - '0');
            // Stop growing as soon as the group is out of range, so a long
            // run of digits cannot wrap around to a valid octet.
            if (group > 255) return false;
            inGroup = true;
        } else {
            return false;
        }
    }
    if (!inGroup || groups != 3) return false;
    out = (value << 8) | group;
    return true;
}

std::optional<AddressValue> ParseDottedQuad(std::string_view text)
{
    AddressValue v = 0;
    if (!ParseDottedQuad(text, v)) return std::nullopt;
    return v;
}

// Both formatters sit on the path of every scan reply, so they avoid printf.
std::string FormatDottedQuad(AddressValue value)
{
    char buf[16];
    char* p = buf;
    for (int shift = 24; shift >= 0; shift -= 8) {
        // At most three digits an octet: bounded so, no path (not even a
        // failed conversion, which ends at the bound) writes past buf.
        p = std::to_chars(p, p + 3, (value >> shift) & 0xFFu).ptr;
        if (shift) *p++ = '.';
    }
    return std::string(buf, p);
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

MacAddress ParseMacText(std::string_view text)
{
    auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    MacAddress mac{};
    for (std::size_t i = 0; i < mac.size(); ++i) {
        mac[i] = static_cast<std::uint8_t>(HexDigitValue(at(3 * i)) * 16 + HexDigitValue(at(3 * i + 1)));
    }
    return mac;
}

std::optional<MacAddress> ParseMacStrict(std::string_view text)
{
    if (text.size() != 17) return std::nullopt;
    const char separator = text[2];
    if (separator != ':' && separator != '-') return std::nullopt;
    auto isHex = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool ok = (i % 3 == 2) ? text[i] == separator : isHex(text[i]);
        if (!ok) return std::nullopt;
    }
    return ParseMacText(text);
}

std::string FormatMacText(const MacAddress& mac)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string text(17, ':');
    for (std::size_t i = 0; i < mac.size(); ++i) {
        text[3 * i] = Hex[mac[i] >> 4];
        text[3 * i + 1] = Hex[mac[i] & 0x0F];
    }
    return text;
}

AddressValue DefaultMask(AddressValue address)
{
    const unsigned first = address >> 24;
    if (first <= 127) return 0xFF000000;
    if (first <= 191) return 0xFFFF0000;
    if (first <= 223) return 0xFFFFFF00;
    return 0xFFFFFFFF;
}

bool IsRejectedPingTarget(AddressValue address)
{
    return (address >> 24) >= 224;
}

std::string SuggestDeviceAddress(AddressValue pcAddress)
{
    // Within a /24 with nothing held there is always a neighbour: .254 and
    // .255 step down, everything else up.
    return FormatDottedQuad(SuggestFreeAddress(pcAddress, 0xFFFFFF00u, {}).value_or(pcAddress));
}

std::optional<AddressValue> SuggestFreeAddress(AddressValue pcAddress, AddressValue pcMask,
                                               const std::vector<AddressValue>& held)
{
    const AddressValue network = pcAddress & pcMask;
    const AddressValue broadcast = pcAddress | ~pcMask;
    // Hosts run from network + 1 to broadcast - 1; 64-bit so that neither end
    // wraps around.
    const std::int64_t lowest = std::int64_t{network} + 1;
    const std::int64_t highest = std::int64_t{broadcast} - 1;
    const auto free = [&](std::int64_t a) {
        return a != pcAddress && std::find(held.begin(), held.end(), static_cast<AddressValue>(a)) == held.end();
    };
    // Each step past a taken address passes one entry of `held`, so neither
    // walk runs longer than `held` is long, whatever the subnet's size.
    const auto walk = [&](std::int64_t from, std::int64_t step) -> std::optional<AddressValue> {
        for (std::int64_t a = from; a >= lowest && a <= highest; a += step) {
            if (free(a)) return static_cast<AddressValue>(a);
        }
        return std::nullopt;
    };
    const bool downFirst = (pcAddress & 0xFFu) >= 254;
    const std::int64_t pc = pcAddress;
    if (downFirst) {
        if (auto a = walk(pc - 1, -1)) return a;
        return walk(pc + 1, 1);
    }
    if (auto a = walk(pc + 1, 1)) return a;
    return walk(pc - 1, -1);
}

bool InSubnetRange(AddressValue device, AddressValue adapterAddress, AddressValue adapterMask)
{
    if (adapterAddress == 0) return false;
    const AddressValue network = adapterAddress & adapterMask;
    const AddressValue upper = adapterAddress | ~adapterMask;
    return network <= device && device < upper;
}

}  // namespace vantor
