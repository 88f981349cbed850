// SPDX-License-Identifier: Apache-2.0
#include "plan_command.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "cli/address_plan.h"
#include "cli/clash_words.h"
#include "cli/command_run.h"
#include "cli/exit_codes.h"
#include "cli/output_format.h"
#include "cli/password_input.h"
#include "cli/progress.h"
#include "protocol/secret_compare.h"
#include "report/device_text.h"
#include "report/record.h"

namespace vantor::cli {
namespace {

using report::CsvRow;
using report::JsonArrayText;
using report::JsonObjectText;
using report::Record;
using report::TableText;

// The words scripts read in the result column.
QString OutcomeWord(ChangeCheck::Result result)
{
    // There is no default, so a compiler that checks enum switches can point out a new result.
    // NoAnswer leaves the switch for the return below it, which keeps every path returning a word.
    switch (result) {
    case ChangeCheck::Result::Done:
        return QStringLiteral("done");
    case ChangeCheck::Result::Unchanged:
        return QStringLiteral("unchanged");
    case ChangeCheck::Result::NoAddress:
        return QStringLiteral("no-address");
    case ChangeCheck::Result::NotConfirmed:
        return QStringLiteral("not-confirmed");
    case ChangeCheck::Result::NoAnswer:
        break;
    }
    return QStringLiteral("no-answer");
}

// Words for a row that ended before ChangeAndCheck was called for it; the overload above words
// what ChangeAndCheck gave back.
QString OutcomeWord(PlanRowStop stop)
{
    switch (stop) {
    case PlanRowStop::NotFound:
        return QStringLiteral("not-found");
    case PlanRowStop::WrongPassword:
        return QStringLiteral("wrong-password");
    case PlanRowStop::DuplicateMac:
        return QStringLiteral("duplicate-mac");
    case PlanRowStop::AddressInUse:
        return QStringLiteral("address-in-use");
    case PlanRowStop::NotSent:
        break;
    }
    return QStringLiteral("not-sent");
}

QString OutcomeWord(const PlanOutcome& outcome)
{
    // The type held in the variant picks the overload, so a new alternative in PlanOutcome needs
    // an OutcomeWord of its own.
    return std::visit([](auto value) { return OutcomeWord(value); }, outcome);
}

// Whatever is not Fixed reads "dhcp", so a third mode would have to be added here.
QString ModeWord(AddressMode mode)
{
    return mode == AddressMode::Fixed ? QStringLiteral("fixed") : QStringLiteral("dhcp");
}

// The keys and their order are those of the CSV header in FormatPlanResults; a column changed in
// one has to change in the other.
Record PlanRecord(const PlanResult& r)
{
    return {{QStringLiteral("mac"), r.mac},         {QStringLiteral("mode"), ModeWord(r.mode)},
            {QStringLiteral("requested"), r.requested}, {QStringLiteral("previous"), r.previous},
            {QStringLiteral("address"), r.address}, {QStringLiteral("result"), OutcomeWord(r.outcome)}};
}

bool Planned(const std::vector<MacAddress>& macs, const MacAddress& mac)
{
    return std::find(macs.begin(), macs.end(), mac) != macs.end();
}

// Each row's refusal, duplicate-mac or address-in-use, or none; every one
// is said on standard error with what stands in the way. Rows are
// taken in order, each against the addresses as the rows before it leave
// them, so a plan may shift addresses along a fleet.
std::vector<std::optional<PlanRowStop>> RefusedRows(const AddressPlan& plan, const std::vector<ScanDevice>& found,
                                 const MacClashes& clashes, AddressBook book, bool force, Environment& env)
{
    // One entry for each row, in the plan's order, so the caller can look a refusal up by the
    // row's index.
    std::vector<std::optional<PlanRowStop>> refused(plan.rows.size());
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        const AddressChange& change = plan.rows[i].change;
        const bool answered =
            std::any_of(found.begin(), found.end(), [&](const ScanDevice& d) { return d.mac == change.mac; });
        // Such a row does not move in the book either, so later rows are not checked against the
        // address it asks for.
        if (!answered) continue;  // nothing will be sent to it
        const QString line = QStringLiteral("line %1: ").arg(plan.rows[i].line);
        // A clash is looked at before the address and --force does not lift it: force is asked
        // about only further down.
        if (clashes.Clashes(change.mac)) {
            refused[i] = PlanRowStop::DuplicateMac;
            Say(env, line + ClashLine(change.mac, clashes.AnswerersOf(change.mac)));
            continue;
        }
        if (change.mode == AddressMode::Fixed) {
            if (const auto holder = book.HolderOf(change.address, change.mac)) {
                Say(env, line + HolderLine(*holder) + (force ? QStringLiteral("; sent all the same (--force)") : QString()));
                // With --force the holder is still named, but the row goes on and is entered in
                // the book like one that was free.
                if (!force) {
                    refused[i] = PlanRowStop::AddressInUse;
                    continue;
                }
            }
        }
        // Example: A holds .10 and B holds .11. The rows "B to .12, A to .11" pass, because B has
        // left .11 by the time A is checked; in the other order A is refused. A row for DHCP is
        // entered without an address. The book is this function's own copy, so the caller's is not
        // changed.
        book.Move(change.mac, change.mode == AddressMode::Fixed ? std::optional(change.address) : std::nullopt);
    }
    return refused;
}

}  // namespace

bool Succeeded(const PlanOutcome& outcome)
{
    // A PlanRowStop is never a success; a row that reached ChangeAndCheck is judged by the
    // overload for its result.
    const auto* checked = std::get_if<ChangeCheck::Result>(&outcome);
    return checked && Succeeded(*checked);
}

QString FormatPlanResults(const std::vector<PlanResult>& results, Format format)
{
    // Every cell is a MAC, an address or a word this program chose; they go
    // through the report's escaping all the same, as every output does.
    switch (format) {
    case Format::Json: {
        std::vector<Record> records;
        for (const PlanResult& r : results) records.push_back(PlanRecord(r));
        return JsonArrayText(records);
    }
    case Format::JsonLines: {
        QString out;
        // No header and a line end after each object: rows formatted one call at a time join into
        // the same text as one call for all, which RunPlan relies on when it streams.
        for (const PlanResult& r : results) out += JsonObjectText(PlanRecord(r)) + QLatin1Char('\n');
        return out;
    }
    case Format::Csv: {
        QString out = CsvRow({"mac", "mode", "requested", "previous", "address", "result"});
        for (const PlanResult& r : results) {
            out += CsvRow({r.mac, ModeWord(r.mode), r.requested, r.previous, r.address, OutcomeWord(r.outcome)});
        }
        return out;
    }
    case Format::Table:
        break;
    }
    // The table comes after the switch so that every path returns. Its headings are for people and
    // may differ from the CSV names, but the cells keep the same order.
    std::vector<QStringList> rows{{"MAC address", "Mode", "Asked for", "Before", "Now", "Result"}};
    for (const PlanResult& r : results) {
        rows.push_back({r.mac, ModeWord(r.mode), r.requested, r.previous, r.address, OutcomeWord(r.outcome)});
    }
    return TableText(rows);
}

// Goes in stages, each able to end the command before the next: read the plan, settle where the
// password comes from, scan, check every row, then change the devices one by one. The changes
// start only after the whole plan was checked, so a refused row leaves the other devices as they
// were too.
int RunPlan(const SetIpCommand& c, Environment& env)
{
    auto read = ReadPlan(c.plan);
    if (const auto* error = std::get_if<PlanError>(&read)) {
        // The message may quote the file's name and cells, which need not be
        // anything a terminal should act on either.
        Say(env, Printable(error->text));
        return exit_code::Usage;
    }
    const AddressPlan& plan = std::get<AddressPlan>(read);
    // This check and the next leave exactly one source of passwords, so the row loop can choose by
    // c.passwordStdin alone.
    if (c.passwordStdin && plan.hasPasswords) {
        Say(env, QStringLiteral("the plan has a password column and --password-stdin was given; give the passwords "
                                "one way only"));
        return exit_code::Usage;
    }
    if (!c.passwordStdin && !plan.hasPasswords) {
        Say(env, QStringLiteral("the plan has no password column: give the devices' password as one line of standard "
                                "input with --password-stdin, or add the column"));
        return exit_code::Usage;
    }
    // One password for every row, read before the network starts and taken
    // once: a terminal as standard input is asked once, without echo.
    PasswordSource password(c.passwordStdin, env.in, env.prompt);
    if (c.passwordStdin) {
        if (auto problem = password.Prepare()) {
            Say(env, QString::fromStdString(*problem));
            return exit_code::Usage;
        }
    }

    Run run(env);
    if (auto code = run.Open(env, c.interfaces)) return *code;
    std::vector<MacAddress> macs;
    for (const PlanRow& row : plan.rows) macs.push_back(row.change.mac);
    std::size_t seen = 0;
    const auto scanEnd = std::chrono::steady_clock::now() + c.scanWait;
    // The text is made from locals held by reference, so this is declared after them and goes
    // before them when the function returns early.
    std::optional<Progress> progress(std::in_place, env.err, [&] {
        return QStringLiteral("scanning: %1, %2 of the plan's %3 devices found")
            .arg(TimeLeft(scanEnd))
            .arg(seen)
            .arg(macs.size());
    });
    run.session().OnNewDevice([&](const ScanDevice& d) {
        if (Planned(macs, d.mac)) ++seen;
    });
    // Every answer counts, not just the plan's devices': any device may hold
    // an address the plan gives, so the scan runs its whole time.
    std::vector<ScanDevice> found = run.session().Scan(c.scanWait);
    // The callback counts into seen, which is only for the scan's progress line, and it refers to
    // locals that go before run does.
    run.session().OnNewDevice(nullptr);
    // The progress line ends before anything else is said on standard error.
    progress.reset();
    SayScanLosses(env, run.session().scanRecovery(), "--scan-timeout");
    // The scan's answers carry the devices' passwords, so each return from here on calls this
    // first. Only the passwords go: the addresses are still read afterwards.
    const auto wipeFound = [&] {
        for (ScanDevice& d : found) Wipe(d.password);
    };
    // Gives an iterator into found, or its end for a device that did not answer; found must not
    // grow or shrink while one is in use.
    const auto deviceOf = [&](const MacAddress& mac) {
        return std::find_if(found.begin(), found.end(), [&](const ScanDevice& d) { return d.mac == mac; });
    };

    const auto refused = RefusedRows(plan, found, run.session().clashes(),
                                     BookOf(GetAdapterList(run.runtime().adapters()), found, run.session().clashes()),
                                     c.force, env);
    // One refused row stops the whole plan, but every row is still reported.
    if (std::any_of(refused.begin(), refused.end(), [](const auto& stop) { return stop.has_value(); })) {
        wipeFound();
        std::vector<PlanResult> results;
        for (std::size_t i = 0; i < plan.rows.size(); ++i) {
            const AddressChange& change = plan.rows[i].change;
            PlanResult r;
            r.mac = MacText(change.mac);
            r.mode = change.mode;
            if (change.mode == AddressMode::Fixed) r.requested = AddressText(change.address);
            const auto device = deviceOf(change.mac);
            if (device != found.end()) r.previous = AddressText(device->address);
            // Example: of three rows the second asks for a held address and the third's device did
            // not answer. They read not-sent, address-in-use and not-found.
            r.outcome = refused[i] ? *refused[i]
                        : device == found.end() ? PlanRowStop::NotFound
                                                : PlanRowStop::NotSent;
            results.push_back(std::move(r));
        }
        Print(env.out, FormatPlanResults(results, c.format));
        Say(env, QStringLiteral("nothing of the plan was sent: a MAC that two devices answer as cannot be given an "
                                "address, and an address already held needs --force"));
        return exit_code::Usage;
    }

    std::string shared;
    // With no device found there is no password to compare, so nobody is asked for one; every row
    // then ends as not-found.
    if (c.passwordStdin && !found.empty()) {
        PromptAnswer answer = password.Take("Password for the devices of the plan: ");
        // Leaving the prompt refuses the whole plan, before any row is sent.
        if (auto code = RefusedPassword(env, answer)) {
            wipeFound();
            return *code;
        }
        shared = std::move(answer.text);
    }

    // JSON Lines tells each row the moment it is done; the other formats
    // need every row first (a table its widths, JSON its closing bracket).
    const bool streaming = c.format == Format::JsonLines;
    std::vector<PlanResult> results;
    int failed = 0;
    for (const PlanRow& row : plan.rows) {
        PlanResult r;
        r.mac = MacText(row.change.mac);
        r.mode = row.change.mode;
        if (row.change.mode == AddressMode::Fixed) r.requested = AddressText(row.change.address);
        auto device = deviceOf(row.change.mac);
        if (device == found.end()) {
            r.outcome = PlanRowStop::NotFound;
        } else {
            r.previous = AddressText(device->address);
            const std::string& typed = c.passwordStdin ? shared : *row.password;
            const bool right = SecretsEqual(typed, device->password);
            // Wiped right after the comparison, whether it matched or not, so it is not kept
            // through the wait below. ChangeAndCheck gets the device without it, and the loop
            // counts on a MAC being in one row only.
            Wipe(device->password);
            if (!right) {
                r.outcome = PlanRowStop::WrongPassword;
            } else {
                // Serves the countdown alone; ChangeAndCheck is given c.wait itself. Each row has
                // its own full wait, so three rows at 5 seconds may take about 15.
                const auto deadline = std::chrono::steady_clock::now() + c.wait;
                // Each turn adds one result, also for a device not found, so with two results
                // stored this is row 3.
                const std::size_t number = results.size() + 1;
                progress.emplace(env.err, [&] {
                    return QStringLiteral("row %1 of %2: waiting for %3 to report its new address: %4")
                        .arg(number)
                        .arg(plan.rows.size())
                        .arg(r.mac, TimeLeft(deadline));
                });
                const ChangeCheck check = ChangeAndCheck(run.session(), row.change, *device, c.wait);
                // Has to end inside this block: its text reads number, deadline and r.mac by
                // reference, and r is moved away further down.
                progress.reset();
                r.outcome = check.result;
                // Without an address reported the cell stays empty, and the result word says why.
                if (check.now) r.address = AddressText(*check.now);
            }
        }
        // A failed row is counted and the loop goes on, so one device does not keep the later rows
        // from being changed.
        if (!Succeeded(r.outcome)) ++failed;
        // Printed before the move below, which empties r.
        if (streaming) Print(env.out, FormatPlanResults({r}, c.format));
        results.push_back(std::move(r));
    }
    Wipe(shared);
    wipeFound();
    if (!streaming) Print(env.out, FormatPlanResults(results, c.format));
    // Success needs every row to have succeeded; a single failure out of many gives PlanRowFailed,
    // though the other changes stand.
    if (failed == 0) return exit_code::Success;
    Say(env, QStringLiteral("%1 of %2 rows of the plan failed").arg(failed).arg(results.size()));
    return exit_code::PlanRowFailed;
}

}  // namespace vantor::cli
