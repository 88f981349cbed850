// SPDX-License-Identifier: Apache-2.0
#include "scan_command.h"

#include "cli/clash_words.h"
#include "cli/command_run.h"
#include "cli/exit_codes.h"
#include "cli/output_format.h"
#include "cli/progress.h"
#include "report/device_text.h"

namespace vantor::cli {

// Runs one scan and prints its devices in one of two ways: with JSON Lines the session's callback
// prints each as it is found, otherwise one listing follows the scan. Losses, clashes and an empty
// result are then told through Say and its helpers. A scan that finds nothing still returns
// Success.
int RunScan(const ScanCommand& c, Environment& env)
{
    Run run(env);
    if (auto code = run.Open(env, c.interfaces)) return *code;
    const bool streaming = c.format == Format::JsonLines;
    std::size_t found = 0;
    const auto deadline = std::chrono::steady_clock::now() + c.wait;
    Progress progress(env.err,
                      [&] { return QStringLiteral("scanning: %1, %2 found").arg(TimeLeft(deadline)).arg(found); });
    run.session().OnNewDevice([&](const ScanDevice& d) {
        ++found;
        if (!streaming) return;
        // The status line and the output may share a terminal, so the line goes first.
        progress.Clear();
        Print(env.out, FormatDevices({ListingOf(d)}, c.format));
    });
    // Read before the scan, so the later difference covers this scan alone: 5 before and 7 after
    // make 2 unread.
    const std::uint64_t unreadable = run.unreadable();
    const PcCounters before = run.Counters();
    const std::vector<ScanDevice> devices = run.session().Scan(c.wait);
    // The callback holds references to this function's locals, so it is removed before they go.
    run.session().OnNewDevice(nullptr);
    progress.Clear();
    SayScanLosses(env, run.session().scanRecovery(), "--timeout");
    // Listed once, by the first answer; the others are named here.
    const MacClashes& clashes = run.session().clashes();
    for (const MacAddress& mac : clashes.ClashingMacs()) Say(env, ClashLine(mac, clashes.AnswerersOf(mac)));
    if (!streaming) {
        std::vector<DeviceListing> listings;
        for (const ScanDevice& d : devices) listings.push_back(ListingOf(d));
        Print(env.out, FormatDevices(listings, c.format));
    }
    if (devices.empty()) {
        const std::uint64_t unread = run.unreadable() - unreadable;
        Say(env, unread == 0 ? QStringLiteral("no device answered within %1").arg(Seconds(c.wait))
                             : QStringLiteral("no readable answer came within %1: %2 came in but could not be read")
                                   .arg(Seconds(c.wait), Answers(unread)));
    }
    SayFinding(env, run.FactsAfter(before, diagnosis::ScanKind::Devices, devices.size()), run.runtime().replyPort());
    return exit_code::Success;
}

}  // namespace vantor::cli
