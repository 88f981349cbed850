// SPDX-License-Identifier: Apache-2.0
// vantor-cli adapters: the PC's adapters as a scan sees them, so a person
// knows what to name with --interface. Sends nothing.
#pragma once

#include <QString>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "net/adapters.h"

namespace vantor::cli {

// Whole lines, the last one ended.
QString FormatAdapters(const AdapterList& adapters, Format format);

int RunAdapters(const AdaptersCommand& command, Environment& env);

}  // namespace vantor::cli
