// SPDX-License-Identifier: Apache-2.0
// Reading a request as a device does: the emulator's side of the protocol.
#pragma once

#include <optional>
#include <variant>

#include "types.h"

namespace vantor {

struct DecodedRequest {
    Opcode opcode = Opcode::ScanRequest;
    MacAddress sourceMac{};
    MacAddress destinationMac{};
    // Present when the request carried the element.
    std::optional<AddressMode> mode;
    std::optional<AddressValue> address;  // Ipv4Address element (ping target or new address)
    std::optional<AddressValue> mask;
    std::optional<std::uint32_t> pingCount;
    std::optional<std::uint32_t> pingSize;
};

enum class RequestError {
    NotARequest,     // too short, wrong marker or direction
    UnknownOpcode,
    BadElement,      // an element runs past the datagram or has the wrong length
    MissingEnd,      // no end element
};

// Walks the elements up to the end element; unknown element types are skipped.
std::variant<DecodedRequest, RequestError> DecodeRequest(ByteView datagram);

}  // namespace vantor
