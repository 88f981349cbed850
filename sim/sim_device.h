// SPDX-License-Identifier: Apache-2.0
// One emulated device: everything it reports and how it behaves.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "protocol/types.h"

namespace vantor::sim {

// What a device answers to a ping request.
struct PingBehaviour {
    enum class Kind {
        AllReceived,  // a count reply with the count the request asked for
        FixedCount,   // a count reply with `count`, whatever was asked
        Message,      // a message reply with `message`
        Silent,       // no reply at all
    };
    Kind kind = Kind::AllReceived;
    std::uint32_t count = 0;
    std::string message;
};

struct LinkState {
    bool ready = true;
    // Absent: the interface line is made from the device's current address,
    // so it follows a set-address request as a real device's would.
    std::optional<std::string> firstText;
    std::array<std::uint32_t, 12> counters{};
    std::string secondText;
};

struct SimDevice {
    MacAddress mac{};
    AddressValue address = 0;
    AddressValue mask = 0;
    std::string name;
    std::string firmware;
    std::string serial;
    std::string password;
    LinkState link;
    PingBehaviour ping;
    bool silent = false;                   // answers nothing and ignores set-address
    std::optional<std::uint32_t> delayMs;  // replaces the fleet-wide delay
};

}  // namespace vantor::sim
