// SPDX-License-Identifier: Apache-2.0
// How long a text from a device may be once the tool keeps it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "types.h"

namespace vantor {

inline constexpr std::size_t DeviceNameRoom = 51;
inline constexpr std::size_t StatusTextRoom = 49;
inline constexpr std::size_t LinkTextRoom = 99;

// How much of a device text a C reader sees: up to its first NUL, then cut to
// room.
inline std::size_t KeptLength(ByteView bytes, std::size_t room = static_cast<std::size_t>(-1))
{
    const std::size_t n = std::min(bytes.size(), room);
    if (n == 0) return 0;
    const void* nul = std::memchr(bytes.data(), 0, n);
    return nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - bytes.data()) : n;
}

}  // namespace vantor
