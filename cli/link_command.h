// SPDX-License-Identifier: Apache-2.0
// vantor-cli link: a device's link test and its report.
#pragma once

#include "cli/command_line.h"
#include "cli/commands.h"

namespace vantor::cli {

int RunLink(const LinkCommand& command, Environment& env);

}  // namespace vantor::cli
