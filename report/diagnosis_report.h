// SPDX-License-Identifier: Apache-2.0
// The diagnosis's whole report for a person: what the scan found, each
// finding with why and how to fix it, and what could not be read. The CLI's
// doctor prints it; the window shows it under "Diagnose...".
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "protocol/diagnosis.h"
#include "report/diagnosis_words.h"

namespace vantor::report {

// What a report says it looked at when nothing stood in the way.
QStringList CheckedTexts(std::uint16_t port);

// `scanned` is how long the scan lasted, as the front end writes a time.
QString DiagnosisText(const diagnosis::Facts& facts, const std::vector<diagnosis::Finding>& findings,
                      std::size_t devices, const QString& scanned, std::uint16_t port, Front front);

}  // namespace vantor::report
