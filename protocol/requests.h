// SPDX-License-Identifier: Apache-2.0
// The four requests the tool sends, byte for byte.
#pragma once

#include "types.h"

namespace vantor {

Bytes BuildScanRequest(const MacAddress& localMac);
Bytes BuildLinkTestRequest(const MacAddress& localMac, const MacAddress& deviceMac);
Bytes BuildPingRequest(const MacAddress& localMac, const MacAddress& deviceMac, AddressValue target,
                       std::uint32_t count, std::uint32_t size);
// address and mask are carried only in AddressMode::Fixed.
Bytes BuildSetAddressRequest(const MacAddress& localMac, const MacAddress& deviceMac, AddressMode mode,
                             AddressValue address, AddressValue mask);

}  // namespace vantor
