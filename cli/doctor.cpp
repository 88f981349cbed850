// SPDX-License-Identifier: Apache-2.0
#include "doctor.h"

#include "cli/command_run.h"
#include "cli/diagnosis_words.h"
#include "cli/exit_codes.h"
#include "cli/output_format.h"

namespace vantor::cli {
namespace {

// What a report says it looked at when nothing stood in the way.
QStringList Checked(std::uint16_t port)
{
    return {QStringLiteral("UDP port %1 opened").arg(port),
            QStringLiteral("adapters up, with link"),
            QStringLiteral("the reverse path filter, the default route and the filter's drop count"),
            QStringLiteral("the firewall's rules for UDP port %1").arg(port),
            QStringLiteral("answers through adapters left out")};
}

QString DevicesText(std::size_t n)
{
    return n == 1 ? QStringLiteral("1 device answered") : QStringLiteral("%1 devices answered").arg(n);
}

QString JsonArray(const QStringList& texts)
{
    QStringList quoted;
    for (const QString& t : texts) quoted << JsonString(t);
    return QLatin1Char('[') + quoted.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Both formats are built from the same findings and unread facts. Whether a scan took place is
// read from facts.scan.ran, since `devices` is 0 both when nothing answered and when no scan ran.
QString Report(const diagnosis::Facts& facts, const std::vector<diagnosis::Finding>& findings, std::size_t devices,
               Millis wait, std::uint16_t port, Format format)
{
    const auto unread = diagnosis::UnreadFacts(facts);
    if (format == Format::Json) {
        QStringList items;
        for (const diagnosis::Finding& f : findings) {
            const FindingWords w = Words(f, port);
            // The free texts go in last, through one arg call that replaces its placeholders in a
            // single pass, so a "%1" inside a summary stays as it is.
            items << QStringLiteral("{\"kind\":%1,\"adapter\":%2,\"count\":%3,\"observed\":%4,\"summary\":%5,"
                                    "\"why\":%6,\"fix\":%7}")
                         .arg(JsonString(KindKey(f.kind)), JsonString(QString::fromStdString(f.adapter)))
                         .arg(f.count)
                         .arg(f.observed ? QStringLiteral("true") : QStringLiteral("false"),
                              JsonString(w.summary), JsonString(w.why), JsonArray(w.fix));
        }
        QStringList keys;
        for (diagnosis::Unread u : unread) keys << UnreadKey(u);
        // A scan without answers gives 0 devices, a scan that did not run gives null.
        return QStringLiteral("{\"devices\":%1,\"findings\":[%2],\"checked\":%3,\"unread\":%4}\n")
            .arg(facts.scan.ran ? QString::number(devices) : QStringLiteral("null"),
                 items.join(QLatin1Char(',')), JsonArray(Checked(port)), JsonArray(keys));
    }
    QString text = facts.scan.ran ? QStringLiteral("Scanned for %1: %2.\n").arg(Seconds(wait), DevicesText(devices))
                                  : QStringLiteral("No scan: UDP port %1 could not be opened.\n").arg(port);
    // An empty list of findings does not rule out the "Not read" section further down; both can
    // appear in one report.
    if (findings.empty()) {
        text += QStringLiteral("\nNothing was found in the way. Checked: %1.\n")
                    .arg(Checked(port).join(QStringLiteral("; ")));
    }
    int n = 0;
    for (const diagnosis::Finding& f : findings) {
        const FindingWords w = Words(f, port);
        QString summary = w.summary;
        // The summary opens a sentence here, while JSON keeps it as worded. The check is needed
        // because an empty string has no first character to change.
        if (!summary.isEmpty()) summary[0] = summary[0].toUpper();
        text += QStringLiteral("\n%1. %2\n   Why: %3\n").arg(++n).arg(summary, w.why);
        // The first step carries the label and later ones are indented by the same eight
        // characters, so the steps line up. Without steps no line is written.
        for (qsizetype i = 0; i < w.fix.size(); ++i) {
            text += (i == 0 ? QStringLiteral("   Fix: ") : QStringLiteral("        ")) + w.fix[i] + QLatin1Char('\n');
        }
    }
    if (!unread.empty()) {
        text += QStringLiteral("\nNot read:\n");
        for (diagnosis::Unread u : unread) text += QStringLiteral("  - ") + UnreadText(u) + QLatin1Char('\n');
    }
    return text;
}

}  // namespace

int RunDoctor(const DoctorCommand& c, Environment& env)
{
    Run run(env);
    // When the listener could not bind, the code from Open is dropped and the run goes on without
    // a scan, so that the diagnosis can still report on it.
    if (auto code = run.Open(env, c.interfaces)) {
        // Only a port that would not open is the PC's to mend; the rest is
        // said as every command says it.
        if (!run.failure() || run.failure()->failure != NetworkFailure::ListenerBind) return *code;
    }
    const std::uint16_t port = run.runtime().replyPort();
    // Read before the scan, because FactsAfter needs the earlier counters to set against the state
    // afterwards.
    const PcCounters before = run.Counters(true);
    std::size_t devices = 0;
    if (!run.failure()) {
        devices = run.session().Scan(c.wait).size();
        SayScanLosses(env, run.session().scanRecovery(), "--timeout");
    }
    const auto facts = run.FactsAfter(before, diagnosis::ScanKind::Devices, devices, true, true);
    const auto findings = diagnosis::Judge(*facts);
    Print(env.out, Report(*facts, findings, devices, c.wait, port, c.format));
    // The findings alone decide the exit code: a scan that no device answered still ends in
    // Success if nothing was found, and unread facts do not change it.
    return findings.empty() ? exit_code::Success : exit_code::FoundInTheWay;
}

}  // namespace vantor::cli
