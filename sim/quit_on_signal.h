// SPDX-License-Identifier: Apache-2.0
// Ends the event loop cleanly on SIGINT and SIGTERM (on Windows: Ctrl+C,
// Ctrl+Break and closing the console), so the log is complete and the exit
// code is 0.
#pragma once

#include <QObject>

namespace vantor::sim {

// The notifier that wakes the loop lives as a child of `parent` (POSIX).
void QuitOnSignals(QObject* parent);

}  // namespace vantor::sim
