// SPDX-License-Identifier: Apache-2.0
// From options to a running emulator; main() only hands over.
#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <variant>

#include "sim_engine.h"
#include "sim_options.h"

namespace vantor::sim {

// The fleet, pool and timing the options describe; fails with the message
// for a bad configuration (exit code 2).
std::variant<SimEngine, QString> BuildEngine(const SimOptions& options);

// Runs until SIGINT or SIGTERM; returns the exit code. Needs a
// QCoreApplication. Messages go to `err`.
int RunSim(const QStringList& arguments, QTextStream& out, QTextStream& err);

}  // namespace vantor::sim
