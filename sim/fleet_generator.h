// SPDX-License-Identifier: Apache-2.0
// Made-up fleets of any size, the same for the same seed.
#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "sim_device.h"

namespace vantor::sim {

struct Network {
    AddressValue address = 0;  // the network's own address (host bits zero)
    int prefix = 0;            // 0..30

    AddressValue mask() const { return prefix == 0 ? 0 : ~AddressValue{0} << (32 - prefix); }
    AddressValue broadcast() const { return address | ~mask(); }
    // Addresses for devices: all but the network's own and its broadcast.
    std::uint32_t hostCount() const { return ~mask() - 1; }
};

// "198.18.0.0/15"; absent when it is not a network in that notation or
// leaves no room for two hosts.
std::optional<Network> ParseNetwork(const QString& text);
QString FormatNetwork(const Network& network);

// `count` devices with unique, locally administered unicast macs and the
// first `count` host addresses of `network`, in order. Fails with a reason
// when the network is too small.
std::variant<std::vector<SimDevice>, QString> GenerateFleet(std::uint32_t count, quint64 seed, const Network& network);

}  // namespace vantor::sim
