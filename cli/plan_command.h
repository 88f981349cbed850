// SPDX-License-Identifier: Apache-2.0
// vantor-cli set-ip --plan: many devices commissioned in one run, one scan
// for all of them, then each row as set-ip does it, with one result per row.
#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "cli/address_change.h"
#include "cli/command_line.h"
#include "cli/commands.h"

namespace vantor::cli {

// Why a row's change was never sent.
enum class PlanRowStop {
    NotFound,       // its device did not answer the scan
    WrongPassword,  // the password given does not match the device's
    DuplicateMac,   // more than one device answers as its MAC
    AddressInUse,   // another device holds the fixed address, and no --force
    NotSent,        // another row was refused, so no row is sent
};
// A row is stopped before sending, or sent and then checked.
using PlanOutcome = std::variant<PlanRowStop, ChangeCheck::Result>;

// A row succeeds only when its device shows the change.
bool Succeeded(const PlanOutcome& outcome);

// One row's outcome as it may be shown: addresses as dotted quads, empty
// where there is none to show.
struct PlanResult {
    QString mac;
    AddressMode mode = AddressMode::Dhcp;
    QString requested;  // the fixed address asked for
    QString previous;   // what the scan found
    QString address;    // what the device reported last
    PlanOutcome outcome = PlanRowStop::NotFound;
};

// Whole lines, the last one ended.
QString FormatPlanResults(const std::vector<PlanResult>& results, Format format);

int RunPlan(const SetIpCommand& command, Environment& env);

}  // namespace vantor::cli
