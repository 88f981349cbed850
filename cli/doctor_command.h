// SPDX-License-Identifier: Apache-2.0
// vantor-cli doctor: one scan, then what on this PC keeps the devices'
// answers out, each finding with its fix.
#pragma once

#include "cli/command_line.h"
#include "cli/commands.h"

namespace vantor::cli {

int RunDoctor(const DoctorCommand& command, Environment& env);

}  // namespace vantor::cli
