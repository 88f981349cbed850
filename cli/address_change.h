// SPDX-License-Identifier: Apache-2.0
// A device's new IP configuration, sent once and then checked by rescans:
// success is claimed only for what the device itself reports afterwards.
#pragma once

#include <optional>

#include "cli/command_line.h"
#include "cli/device_session.h"

namespace vantor::cli {

struct AddressChange {
    MacAddress mac{};
    AddressMode mode = AddressMode::Dhcp;
    AddressValue address = 0;  // fixed mode only
    AddressValue mask = 0;
};

struct ChangeCheck {
    enum class Result {
        Done,          // fixed: the address asked for; DHCP: a new address
        Unchanged,     // DHCP: answers again, still at the address it had
        NoAddress,     // DHCP: answers only with 0.0.0.0
        NotConfirmed,  // fixed: answers, at another address
        NoAnswer,      // did not answer the rescans
    };
    Result result = Result::NoAnswer;
    AddressValue previous = 0;        // what the device reported before
    std::optional<AddressValue> now;  // its latest answer's, when it gave one
};

// Whether the device shows what was asked, as far as it can show it.
bool Succeeded(ChangeCheck::Result result);

// Sends the set-address request once, the way the device's answer `before`
// came, and scans again until the device shows the change or `wait` passes. For DHCP a new address ends the wait at once;
// the same address only counts once the whole wait has passed without
// another, since a lease may take that long.
ChangeCheck ChangeAndCheck(DeviceSession& session, const AddressChange& change, const ScanDevice& before, Millis wait);

}  // namespace vantor::cli
