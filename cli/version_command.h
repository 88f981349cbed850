// SPDX-License-Identifier: Apache-2.0
// vantor-cli version: a device's firmware version and serial number, found by a scan.
#pragma once

#include "cli/command_line.h"
#include "cli/commands.h"

namespace vantor::cli {

int RunVersion(const VersionCommand& command, Environment& env);

}  // namespace vantor::cli
