// SPDX-License-Identifier: Apache-2.0
#include "report/diagnosis_report.h"

namespace vantor::report {
namespace {

// Lays the diagnosis out as one text, in order: the scan's line, then the numbered findings or the
// list of what was checked, then the facts that could not be read. DiagnosisText drives it and
// takes its words from elsewhere: Words gives each finding's summary, reason and fix, UnreadText
// names each unread fact.
QString DevicesText(std::size_t n)
{
    return n == 1 ? DiagnosisWords::tr("1 device answered") : DiagnosisWords::tr("%1 devices answered").arg(n);
}

}  // namespace

QStringList CheckedTexts(std::uint16_t port)
{
    return {DiagnosisWords::tr("UDP port %1 opened").arg(port),
            DiagnosisWords::tr("adapters up, with link"),
            DiagnosisWords::tr("the reverse path filter, the default route and the filter's drop count"),
            DiagnosisWords::tr("the firewall's rules for UDP port %1").arg(port),
            DiagnosisWords::tr("answers through adapters left out")};
}

QString DiagnosisText(const diagnosis::Facts& facts, const std::vector<diagnosis::Finding>& findings,
                      std::size_t devices, const QString& scanned, std::uint16_t port, Front front)
{
    QString text = facts.scan.ran ? DiagnosisWords::tr("Scanned for %1: %2.\n").arg(scanned, DevicesText(devices))
                                  : DiagnosisWords::tr("No scan: UDP port %1 could not be opened.\n").arg(port);
    if (findings.empty()) {
        text += DiagnosisWords::tr("\nNothing was found in the way. Checked: %1.\n")
                    .arg(CheckedTexts(port).join(QStringLiteral("; ")));
    }
    // The labels line the fixes up under each other in any language.
    const QString why = DiagnosisWords::tr("Why:");
    const QString fix = DiagnosisWords::tr("Fix:");
    // Three spaces before the label and one after it make the 4, so with "Fix:" the later lines
    // start at column 8, under the first.
    const QString indent(fix.size() + 4, QLatin1Char(' '));
    int n = 0;
    for (const diagnosis::Finding& f : findings) {
        const FindingWords w = Words(f, port, front);
        QString summary = w.summary;
        // Indexing an empty string is not allowed, and Words gives an empty summary for a kind it
        // does not know.
        if (!summary.isEmpty()) summary[0] = summary[0].toUpper();
        // The three texts go in through one arg() call, so a "%1" inside a summary is not taken
        // for a marker.
        text += QStringLiteral("\n%1. %2\n   %3 %4\n").arg(++n).arg(summary, why, w.why);
        for (qsizetype i = 0; i < w.fix.size(); ++i) {
            text += (i == 0 ? QStringLiteral("   %1 ").arg(fix) : indent) + w.fix[i] + QLatin1Char('\n');
        }
    }
    const auto unread = diagnosis::UnreadFacts(facts);
    if (!unread.empty()) {
        text += QLatin1Char('\n') + DiagnosisWords::tr("Not read:") + QLatin1Char('\n');
        for (diagnosis::Unread u : unread) text += QStringLiteral("  - ") + UnreadText(u, port) + QLatin1Char('\n');
    }
    return text;
}

}  // namespace vantor::report
