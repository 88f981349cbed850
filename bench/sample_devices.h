// SPDX-License-Identifier: Apache-2.0
// Devices as the listener hands them over, numbered, for the benchmarks.
#pragma once

#include <string>

#include "protocol/reply_decoder.h"

namespace vantor::bench {

inline ScanDevice SampleDevice(std::uint32_t i)
{
    ScanDevice d;
    d.mac = {0x02, 0x51, static_cast<std::uint8_t>(i >> 24), static_cast<std::uint8_t>(i >> 16),
             static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i)};
    d.address = 0xC6120000u + i;  // from 198.18.0.0 up
    d.name = "QX9400 bridge " + std::to_string(i);
    d.firmwareVersion = "2.4.1";
    d.serialNumber = "QX-" + std::to_string(1000000 + i);
    d.password = "secret";
    return d;
}

}  // namespace vantor::bench
