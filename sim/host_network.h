// SPDX-License-Identifier: Apache-2.0
// What the system says of the network the emulator would answer on, one file
// per platform: host_network_posix.cpp, host_network_windows.cpp.
#pragma once

#include <optional>

namespace vantor::sim::platform {

// Whether this process shares the network of the machine's first process
// (Linux: process 1's namespace). Absent where the system cannot tell.
std::optional<bool> SharesMachineNetwork();

// Whether the system's IPv4 routing table holds a default route. Absent where
// the table cannot be read.
std::optional<bool> HasDefaultRoute();

}  // namespace vantor::sim::platform
