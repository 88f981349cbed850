// SPDX-License-Identifier: Apache-2.0
#include "doctor_command.h"

#include "cli/command_run.h"
#include "cli/diagnosis_words.h"
#include "cli/exit_codes.h"
#include "cli/output_format.h"
#include "report/diagnosis_report.h"

namespace vantor::cli {
namespace {

// Scans once for devices, has the facts gathered on this PC judged, and prints the findings as
// JSON or text. RunDoctor opens the network, notes the PC's counters, scans and gathers the facts;
// Report then turns facts and findings into one string, with JsonArray writing its lists. The
// counters have to be noted before the scan, since the facts are gathered against them.
QString JsonArray(const QStringList& texts)
{
    QStringList quoted;
    for (const QString& t : texts) quoted << JsonString(t);
    return QLatin1Char('[') + quoted.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString Report(const diagnosis::Facts& facts, const std::vector<diagnosis::Finding>& findings, std::size_t devices,
               Millis wait, std::uint16_t port, Format format)
{
    const auto unread = diagnosis::UnreadFacts(facts);
    if (format == Format::Json) {
        QStringList items;
        for (const diagnosis::Finding& f : findings) {
            const FindingWords w = Words(f, port);
            items << QStringLiteral("{\"kind\":%1,\"adapter\":%2,\"count\":%3,\"observed\":%4,\"summary\":%5,"
                                    "\"why\":%6,\"fix\":%7}")
                         .arg(JsonString(KindKey(f.kind)), JsonString(QString::fromStdString(f.adapter)))
                         .arg(f.count)
                         .arg(f.observed ? QStringLiteral("true") : QStringLiteral("false"),
                              JsonString(w.summary), JsonString(w.why), JsonArray(w.fix));
        }
        QStringList keys;
        for (diagnosis::Unread u : unread) keys << UnreadKey(u);
        // One arg call fills all four places in a single pass, so a percent sign and digit in a
        // finding's text is not taken for a placeholder. The device count is null when no scan
        // ran, which differs from 0, a scan nobody answered.
        return QStringLiteral("{\"devices\":%1,\"findings\":[%2],\"checked\":%3,\"unread\":%4}\n")
            .arg(facts.scan.ran ? QString::number(devices) : QStringLiteral("null"),
                 items.join(QLatin1Char(',')), JsonArray(report::CheckedTexts(port)), JsonArray(keys));
    }
    return report::DiagnosisText(facts, findings, devices, Seconds(wait), port, report::Front::Cli);
}

}  // namespace

int RunDoctor(const DoctorCommand& c, Environment& env)
{
    Run run(env);
    if (auto code = run.Open(env, c.interfaces)) {
        // Only a port that would not open is the PC's to mend; the rest is
        // said as every command says it.
        if (!run.failure() || run.failure()->failure != NetworkFailure::ListenerBind) return *code;
    }
    const std::uint16_t port = run.runtime().replyPort();
    const PcCounters before = run.Counters(true);
    std::size_t devices = 0;
    // After a reply port that would not open, the scan is skipped and devices stays 0, but the
    // facts are still judged and reported.
    if (!run.failure()) {
        devices = run.session().Scan(c.wait).size();
        SayScanLosses(env, run.session().scanRecovery(), "--timeout");
    }
    const auto facts = run.FactsAfter(before, diagnosis::ScanKind::Devices, devices, true, true);
    const auto findings = diagnosis::Judge(*facts);
    Print(env.out, Report(*facts, findings, devices, c.wait, port, c.format));
    // A scan with no devices and no findings still exits with 0; a single finding makes it 8.
    return findings.empty() ? exit_code::Success : exit_code::FoundInTheWay;
}

}  // namespace vantor::cli
