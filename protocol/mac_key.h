// SPDX-License-Identifier: Apache-2.0
// A MAC address as one number: the key every MAC-indexed table hashes. Six
// bytes fit one-to-one, so equal keys mean equal addresses.
#pragma once

#include <cstdint>

#include "types.h"

namespace vantor {

constexpr std::uint64_t MacKey(const MacAddress& mac)
{
    std::uint64_t key = 0;
    for (std::uint8_t b : mac) key = (key << 8) | b;
    return key;
}

}  // namespace vantor
