// SPDX-License-Identifier: Apache-2.0
// vantor-cli scan: one scan, every device that answered.
#pragma once

#include "cli/command_line.h"
#include "cli/commands.h"

namespace vantor::cli {

int RunScan(const ScanCommand& command, Environment& env);

}  // namespace vantor::cli
