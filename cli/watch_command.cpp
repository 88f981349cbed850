// SPDX-License-Identifier: Apache-2.0
#include "watch_command.h"

#include <QDateTime>
#include <QHash>

#include "cli/adapters_command.h"
#include "cli/command_run.h"
#include "cli/diagnosis_words.h"
#include "cli/exit_codes.h"
#include "cli/interrupt.h"
#include "cli/output_stream.h"
#include "cli/watch.h"
#include "report/text_escape.h"

namespace vantor::cli {

namespace {

// Each chosen adapter away, once until it is back or away for another
// reason: gone, or there and unusable (unplugged: down).
void SayAway(Environment& env, const ResolvedChoice& choice, QHash<QString, QString>& away)
{
    for (const QString& name : choice.missing) {
        const auto unusable = choice.unusable.constFind(name);
        const QString line = unusable == choice.unusable.cend()
                                 ? QStringLiteral("%1 is not there; waiting for it").arg(report::Printable(name))
                                 : QStringLiteral("%1 cannot be used (%2); waiting for it")
                                       .arg(report::Printable(name), UnusedWords(*unusable));
        if (away.value(name) == line) continue;
        away.insert(name, line);
        Say(env, line);
    }
    // Back: said again should it go once more.
    away.removeIf([&](const QHash<QString, QString>::iterator& entry) { return !choice.missing.contains(entry.key()); });
}

}  // namespace

int RunWatch(const WatchCommand& c, Environment& env)
{
    Run run(env);
    if (auto code = run.Open(env, c.interfaces)) return *code;
    DeviceSession& session = run.session();
    // The finding last said; none said yet, or the last round had none.
    std::optional<diagnosis::Finding> said;
    InterruptGuard interrupt;
    WatchTracker tracker;
    bool writing = true;
    const auto print = [&](const WatchEvent& e) {
        if (writing) writing = Write(env.out, FormatWatchEvent(e, QDateTime::currentDateTimeUtc(), c.format));
    };
    session.OnNewDevice([&](const ScanDevice& d) {
        if (auto event = tracker.Seen(ListingOf(d))) print(*event);
    });
    session.OnClash([&](const MacAddress& mac) {
        std::vector<DeviceListing> answers;
        for (const Answerer& a : session.clashes().AnswerersOf(mac)) answers.push_back(ListingOf(a.view()));
        if (auto event = tracker.Clashed(answers)) print(*event);
    });
    // The chosen adapters said to be away, and what was said of each.
    QHash<QString, QString> away;
    while (writing && !interrupt.interrupted()) {
        // Each round holds the choice against the adapters there now: one
        // unplugged and plugged in again is used under its new index.
        const ResolvedChoice& choice = run.runtime().ResolveChoice();
        SayAway(env, choice, away);
        const PcCounters before = run.Counters();
        const std::size_t found = session.Scan(c.interval).size();
        // A scan cut short by Ctrl-C says nothing of who is gone.
        if (interrupt.interrupted()) break;
        // Nothing went out: that round's silence needs no diagnosis.
        if (run.runtime().resolvedChoice().nothingThere()) {
            said.reset();
            for (const WatchEvent& e : tracker.EndScan()) print(e);
            continue;
        }
        // The scan asked again for what the system dropped; the reader still
        // learns that answers were lost, since a device missing now may count
        // towards its going.
        SayScanLosses(env, session.scanRecovery(), "--interval");
        const auto facts = run.FactsAfter(before, diagnosis::ScanKind::Devices, found);
        const auto findings = facts ? diagnosis::Judge(*facts) : std::vector<diagnosis::Finding>{};
        const std::optional<diagnosis::Finding> now =
            findings.empty() ? std::nullopt : std::optional<diagnosis::Finding>(findings.front());
        // Counts differ from round to round: what changes a finding is its
        // kind and where it stands.
        const auto same = [](const diagnosis::Finding& a, const diagnosis::Finding& b) {
            return a.kind == b.kind && a.adapter == b.adapter;
        };
        if (now && (!said || !same(*said, *now))) {
            if (found == 0) Say(env, QStringLiteral("no device answered within %1").arg(Seconds(c.interval)));
            Say(env, Hint(*now, run.runtime().replyPort()));
        }
        said = now;
        for (const WatchEvent& e : tracker.EndScan()) print(e);
    }
    session.OnNewDevice(nullptr);
    session.OnClash(nullptr);
    return exit_code::Success;
}

}  // namespace vantor::cli
