// SPDX-License-Identifier: Apache-2.0
// Made-up fleets of any size, the same for the same seed.
#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "address_space.h"
#include "sim_device.h"

namespace vantor::sim {

// `count` devices with unique, locally administered unicast macs and the
// first `count` host addresses of `network`, in order. Fails with a reason
// when the network is too small.
std::variant<std::vector<SimDevice>, QString> GenerateFleet(std::uint32_t count, quint64 seed, const Network& network);

}  // namespace vantor::sim
