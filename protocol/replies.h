// SPDX-License-Identifier: Apache-2.0
// Building device replies: what an emulated device sends, and the fixtures of
// the decoder's tests. The mirror of the reply decoder.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "types.h"

namespace vantor {

struct ScanReplyFields {
    MacAddress deviceMac{};
    MacAddress destinationMac{};
    std::array<std::uint8_t, 4> address{};  // first octet first
    std::string firmwareVersion;
    std::string serialNumber;
    std::string deviceName;
    std::string password;
};

struct LinkReplyFields {
    MacAddress deviceMac{};
    MacAddress destinationMac{};
    bool ready = true;
    std::string firstText;
    std::array<std::uint32_t, 12> counters{};
    std::string secondText;
};

// The element types a device puts before its texts; the tool never reads them.
inline constexpr std::uint8_t ScanReplyAddressType = 1;
inline constexpr std::uint8_t ScanReplyTextType = 4;

Bytes BuildScanReply(const ScanReplyFields& f);
Bytes BuildPingCountReply(const MacAddress& deviceMac, const MacAddress& destinationMac, std::uint32_t received);
Bytes BuildPingMessageReply(const MacAddress& deviceMac, const MacAddress& destinationMac, std::string_view message);
Bytes BuildLinkReply(const LinkReplyFields& f);

}  // namespace vantor
