// A MAC address as one number, for hashing.
#pragma once

#include <QtGlobal>

#include "protocol/types.h"

namespace vantor::sim {

inline quint64 MacKey(const MacAddress& mac)
{
    quint64 key = 0;
    for (std::uint8_t b : mac) key = (key << 8) | b;
    return key;
}

}  // namespace vantor::sim
