// SPDX-License-Identifier: Apache-2.0
#include "set_ip_command.h"

#include "cli/address_change.h"
#include "cli/clash_words.h"
#include "cli/command_run.h"
#include "cli/exit_codes.h"
#include "cli/output_format.h"
#include "cli/plan_command.h"
#include "cli/progress.h"
#include "protocol/secret_compare.h"
#include "report/device_text.h"

namespace vantor::cli {

// Sets one device's address in a fixed order: scan, find the device, rule out a MAC clash and a
// taken address, check the password, then send and wait for the device to report the change. Each
// check that fails returns its own message and exit code before anything is sent. The scan's
// device list carries passwords, so every way out after the scan wipes it. A plan goes to RunPlan
// instead.
int RunSetIp(const SetIpCommand& c, Environment& env)
{
    if (!c.plan.isEmpty()) return RunPlan(c, env);
    PasswordSource password(c.passwordStdin, env.in, env.prompt);
    // Checked before the run is opened, so a problem with the password source costs no scan.
    if (auto problem = password.Prepare()) {
        Say(env, QString::fromStdString(*problem));
        return exit_code::Usage;
    }
    Run run(env);
    if (auto code = run.Open(env, c.interfaces)) return *code;
    // The whole wait, not up to the first answer: a second device with this
    // MAC, or one at the address asked for, may answer later.
    const PcCounters before = run.Counters();
    std::vector<ScanDevice> devices;
    {
        // The block ends the status line's life with the scan, before the messages below are
        // printed.
        const auto deadline = std::chrono::steady_clock::now() + c.scanWait;
        Progress progress(env.err, [&] { return QStringLiteral("scanning: %1").arg(TimeLeft(deadline)); });
        devices = run.session().Scan(c.scanWait);
    }
    const auto wipeAll = [&] {
        for (ScanDevice& d : devices) Wipe(d.password);
    };
    SayScanLosses(env, run.session().scanRecovery(), "--scan-timeout");
    // This iterator points into devices and is used until the change is sent, so the vector must
    // not grow or shrink after this.
    auto device = std::find_if(devices.begin(), devices.end(), [&](const ScanDevice& d) { return d.mac == c.mac; });
    const bool found = device != devices.end();
    if (!found) {
        Say(env, QStringLiteral("no device with MAC %1 answered the scan within %2")
                     .arg(MacText(c.mac), Seconds(c.scanWait)));
    }
    SayFinding(env, run.FactsAfter(before, diagnosis::ScanKind::OneDevice, found ? 1 : 0), run.runtime().replyPort());
    if (!found) {
        wipeAll();
        return exit_code::NotFound;
    }
    const MacClashes& clashes = run.session().clashes();
    if (clashes.Clashes(c.mac)) {
        wipeAll();
        Say(env, ClashLine(c.mac, clashes.AnswerersOf(c.mac)) +
                     QStringLiteral("; a request to this MAC reaches every one of them, so nothing was sent"));
        return exit_code::Usage;
    }
    // Only a fixed address is known beforehand, so only that mode can be held against the
    // addresses in use.
    if (c.mode == AddressMode::Fixed) {
        const auto holder = BookOf(GetAdapterList(run.runtime().adapters()), devices, clashes).HolderOf(c.address, c.mac);
        if (holder && !c.force) {
            wipeAll();
            Say(env, HolderLine(*holder) + QStringLiteral("; nothing was sent (--force sends it all the same)"));
            return exit_code::Usage;
        }
        if (holder) Say(env, HolderLine(*holder) + QStringLiteral("; sent all the same (--force)"));
    }

    // Asked for only now, so nobody types a password for a run that the checks above would have
    // stopped.
    PromptAnswer answer = password.Take("Password for " + FormatMacText(c.mac) + ": ");
    if (auto code = RefusedPassword(env, answer)) {
        wipeAll();
        return *code;
    }
    // The result is kept in a bool so that both copies can be wiped before either branch is taken.
    // The device's entry stays, with its other fields, for the change below.
    const bool right = SecretsEqual(answer.text, device->password);
    Wipe(answer.text);
    wipeAll();
    if (!right) {
        Say(env, QStringLiteral("The Password is incorrect."));
        return exit_code::WrongPassword;
    }

    const auto deadline = std::chrono::steady_clock::now() + c.wait;
    // Held in an optional so that reset() can take the line away before the result is printed,
    // while the function goes on.
    std::optional<Progress> progress(std::in_place, env.err, [&] {
        return QStringLiteral("waiting for %1 to report its new address: %2").arg(MacText(c.mac), TimeLeft(deadline));
    });
    const ChangeCheck check =
        ChangeAndCheck(run.session(), {c.mac, c.mode, c.address, c.mask}, *device, c.wait);
    progress.reset();
    if (Succeeded(check.result)) {
        Print(env.out, FormatSetIp({MacText(c.mac), c.mode, AddressText(*check.now), AddressText(check.previous)},
                                   c.format));
        return exit_code::Success;
    }
    const QString wanted = c.mode == AddressMode::Fixed ? AddressText(c.address) : QStringLiteral("an address");
    // Three cases: no answer since the request, an answer without an address, or an answer with an
    // address that is not the change asked for.
    const QString seen = !check.now ? QStringLiteral("it did not answer the scans since")
                         : check.result == ChangeCheck::Result::NoAddress
                             ? QStringLiteral("it answers, but with 0.0.0.0: it has no address yet")
                             : QStringLiteral("it still reports %1").arg(AddressText(*check.now));
    Say(env, QStringLiteral("the set-address request was sent, but %1 did not report %2 within %3; %4")
                 .arg(MacText(c.mac), wanted, Seconds(c.wait), seen));
    return exit_code::NoAnswer;
}

}  // namespace vantor::cli
