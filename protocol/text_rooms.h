// How long a text from a device may be once the tool keeps it.
#pragma once

#include <cstddef>
#include <string>

#include "types.h"

namespace vantor {

inline constexpr std::size_t DeviceNameRoom = 51;
inline constexpr std::size_t StatusTextRoom = 49;
inline constexpr std::size_t LinkTextRoom = 99;

// A device text as a C reader sees it: up to its first NUL, then cut to room.
inline std::string KeptText(ByteView bytes, std::size_t room = static_cast<std::size_t>(-1))
{
    std::size_t n = 0;
    while (n < bytes.size() && n < room && bytes[n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(bytes.data()), n);
}

}  // namespace vantor
