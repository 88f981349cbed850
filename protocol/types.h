// SPDX-License-Identifier: Apache-2.0
// Wire-level vocabulary shared by every request and reply.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace vantor {

using MacAddress = std::array<std::uint8_t, 6>;
using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

// An IPv4 address or mask with the first dotted-quad octet in the most
// significant byte, so that plain unsigned comparison orders addresses.
using AddressValue = std::uint32_t;

inline constexpr std::uint16_t RequestPort = 60000;
inline constexpr std::uint16_t ReplyPort = 50000;

// A device reply is looked at through at most this many bytes; anything longer
// is handled by its head, as the devices' original peer did.
inline constexpr std::size_t ReceiveBufferSize = 512;

inline constexpr MacAddress BroadcastMac{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

enum class Opcode : std::uint8_t {
    ScanRequest = 0,
    ScanReply = 1,
    SetAddressRequest = 16,
    PingRequest = 32,
    PingReply = 33,
    LinkTestRequest = 48,
    LinkTestReply = 49,
};

enum class ElementType : std::uint8_t {
    Ipv4Address = 1,
    AddressMode = 2,
    SubnetMask = 3,
    PingCount = 6,
    PingSize = 7,
    End = 255,
};

enum class AddressMode : std::uint8_t {
    Dhcp = 0,
    Fixed = 1,
};

inline constexpr std::uint8_t HeadMarker = 2;
inline constexpr std::uint8_t DirectionRequest = 1;
inline constexpr std::uint8_t DirectionReply = 0;

// The 15-byte head that starts every datagram.
struct DatagramHeader {
    static constexpr std::size_t Size = 15;
    std::uint8_t marker = HeadMarker;
    std::uint8_t direction = DirectionRequest;
    Opcode opcode = Opcode::ScanRequest;
    MacAddress sourceMac{};
    MacAddress destinationMac{};
};

// One type-length-value item behind the head.
struct Element {
    ElementType type = ElementType::End;
    std::vector<std::uint8_t> value;
};

inline constexpr std::size_t ScanRequestSize = 18;
inline constexpr std::size_t LinkTestRequestSize = 18;
inline constexpr std::size_t PingRequestSize = 36;
inline constexpr std::size_t SetAddressRequestSize = 48;

}  // namespace vantor
