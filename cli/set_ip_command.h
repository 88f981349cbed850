// SPDX-License-Identifier: Apache-2.0
// vantor-cli set-ip: a device given a new IP configuration, guarded by its
// password and confirmed by rescans; with --plan, many (cli/plan_command.h).
#pragma once

#include "cli/command_line.h"
#include "cli/commands.h"

namespace vantor::cli {

int RunSetIp(const SetIpCommand& command, Environment& env);

}  // namespace vantor::cli
