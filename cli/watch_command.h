// SPDX-License-Identifier: Apache-2.0
// vantor-cli watch: scans round after round and prints an event whenever a
// device appears, changes or goes (what it remembers: cli/watch.h).
#pragma once

#include "cli/command_line.h"
#include "cli/commands.h"

namespace vantor::cli {

// Runs until Ctrl-C (exit 0) or until the output cannot be written.
// A round that comes back short has its main finding said on standard
// error once, and again only when it changes.
int RunWatch(const WatchCommand& command, Environment& env);

}  // namespace vantor::cli
