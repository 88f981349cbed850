// SPDX-License-Identifier: Apache-2.0
// The diagnosis's findings in words: what stands in the way, why it hides
// devices, and the fix. English where no translation is loaded (the CLI),
// the window's language in the window. Commands in a fix are the system's
// own and stay as they are in any language. Every adapter and program name
// goes through Printable, as a device's texts do.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "protocol/diagnosis.h"

namespace vantor::report {

// The translation context of these words.
class DiagnosisWords {
    Q_DECLARE_TR_FUNCTIONS(DiagnosisWords)
};

// Which program the words are for: where the two differ, each names its own
// controls (the CLI's --interface, the window's "Scan on").
enum class Front { Cli, Window };

struct FindingWords {
    QString summary;  // one line: what and where, with what a counter saw
    QString why;      // why it hides devices
    QStringList fix;  // what to do, the narrowest fix first; commands as they are typed
};

FindingWords Words(const diagnosis::Finding& finding, std::uint16_t port, Front front = Front::Cli);

// One or two lines for the CLI's standard error after a scan that came back short.
QString Hint(const diagnosis::Finding& finding, std::uint16_t port);

// The name a finding's kind has in doctor's JSON.
QString KindKey(diagnosis::FindingKind kind);
// What a fact not read is called in a report, and its key in JSON.
QString UnreadText(diagnosis::Unread unread, std::uint16_t port);
QString UnreadKey(diagnosis::Unread unread);

// "vantor-cli watch (process 1234)", "python3 (process 77)".
QString HolderText(const diagnosis::PortHolder& holder);

}  // namespace vantor::report
