// SPDX-License-Identifier: Apache-2.0
// vantor-cli set-ip --plan: many devices commissioned in one run, one scan
// for all of them, then each row as set-ip does it, with one result per row.
#pragma once

#include <QString>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"

namespace vantor::cli {

// One row's outcome as it may be shown: addresses as dotted quads, empty
// where there is none to show.
struct PlanResult {
    QString mac;
    AddressMode mode = AddressMode::Dhcp;
    QString requested;  // the fixed address asked for
    QString previous;   // what the scan found
    QString address;    // what the device reported last
    QString result;     // done, unchanged, not-found, wrong-password, no-address, not-confirmed, no-answer,
                        // duplicate-mac, address-in-use, not-sent
};

// Whole lines, the last one ended.
QString FormatPlanResults(const std::vector<PlanResult>& results, Format format);

int RunPlan(const SetIpCommand& command, Environment& env);

}  // namespace vantor::cli
