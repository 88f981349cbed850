// SPDX-License-Identifier: Apache-2.0
// The manual --help prints: what the emulator does, its options, its request
// log, its configuration file and its exit codes.
#pragma once

#include <QString>

namespace vantor::sim {

QString ManualText();
// The configuration example the manual shows.
QString ConfigExampleText();

}  // namespace vantor::sim
