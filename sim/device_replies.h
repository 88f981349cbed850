// SPDX-License-Identifier: Apache-2.0
// The replies one device sends, built with the protocol layer's builders.
#pragma once

#include <optional>
#include <string>

#include "protocol/types.h"
#include "sim_device.h"

namespace vantor::sim {

// The interface line a device reports first in its link test, made from its
// current address when the configuration gives none.
std::string LinkFirstText(const SimDevice& device);
// "inet addr:" + 15 + "  Bcast:" + 15 + "  Mask:" + 15
inline constexpr std::size_t LongestDerivedLinkText = 70;

Bytes ScanReplyOf(const SimDevice& device, const MacAddress& requester);
Bytes LinkReplyOf(const SimDevice& device, const MacAddress& requester);
// Absent when the device's ping behaviour is to stay silent.
std::optional<Bytes> PingReplyOf(const SimDevice& device, const MacAddress& requester, std::uint32_t askedCount);

// What the replies of a device with these texts would measure, for checking a
// configuration before any request arrives.
std::size_t ScanReplySize(const SimDevice& device);
std::size_t LongestLinkReplySize(const SimDevice& device);

}  // namespace vantor::sim
