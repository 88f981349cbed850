// SPDX-License-Identifier: Apache-2.0
// vantor-cli ping: a device pings an address and says how it went.
#pragma once

#include "cli/command_line.h"
#include "cli/commands.h"

namespace vantor::cli {

int RunPing(const PingCommand& command, Environment& env);

}  // namespace vantor::cli
