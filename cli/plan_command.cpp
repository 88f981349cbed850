// SPDX-License-Identifier: Apache-2.0
#include "plan_command.h"

#include <algorithm>

#include "cli/address_plan.h"
#include "cli/aligned_columns.h"
#include "cli/command_run.h"
#include "cli/exit_codes.h"
#include "cli/output_format.h"
#include "net/device_text.h"
#include "protocol/secret_compare.h"

namespace vantor::cli {
namespace {

QString ResultWord(ChangeCheck::Result result)
{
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

QString ModeWord(AddressMode mode)
{
    return mode == AddressMode::Fixed ? QStringLiteral("fixed") : QStringLiteral("dhcp");
}

bool IsSuccess(const QString& result)
{
    return result == QLatin1String("done") || result == QLatin1String("unchanged");
}

}  // namespace

QString FormatPlanResults(const std::vector<PlanResult>& results, Format format)
{
    // Every cell is a MAC, an address or a word this program chose: nothing
    // a device wrote, so nothing to escape beyond the formats' own rules.
    const auto cells = [](const PlanResult& r) {
        return QStringList{r.mac, ModeWord(r.mode), r.requested, r.previous, r.address, r.result};
    };
    QString out;
    switch (format) {
    case Format::Json: {
        QStringList objects;
        for (const PlanResult& r : results) {
            objects << QStringLiteral("{\"mac\": %1, \"mode\": %2, \"requested\": %3, \"previous\": %4, "
                                      "\"address\": %5, \"result\": %6}")
                           .arg(JsonString(r.mac), JsonString(ModeWord(r.mode)), JsonString(r.requested),
                                JsonString(r.previous), JsonString(r.address), JsonString(r.result));
        }
        return QStringLiteral("[") + objects.join(QStringLiteral(",\n ")) + QStringLiteral("]\n");
    }
    case Format::Csv:
        out = QStringLiteral("mac,mode,requested,previous,address,result\n");
        for (const PlanResult& r : results) {
            QStringList fields;
            for (const QString& cell : cells(r)) fields << CsvField(cell);
            out += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
        }
        return out;
    case Format::Table:
        break;
    }
    std::vector<QStringList> rows{{"MAC address", "Mode", "Asked for", "Before", "Now", "Result"}};
    for (const PlanResult& r : results) rows.push_back(cells(r));
    return out + AlignedColumns(rows);
}

int RunPlan(const SetIpCommand& c, Environment& env)
{
    auto read = ReadPlan(c.plan);
    if (const auto* error = std::get_if<PlanError>(&read)) {
        Say(env, error->text);
        return exit_code::Usage;
    }
    const AddressPlan& plan = std::get<AddressPlan>(read);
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
    std::string shared;
    if (c.passwordStdin) {
        auto line = ReadPasswordLine(env.in);
        if (!line) {
            Say(env, QStringLiteral("--password-stdin: standard input ended before a line with the password"));
            return exit_code::Usage;
        }
        shared = std::move(*line);
    }

    Run run(env);
    if (auto code = run.Open(env, c.interfaces)) {
        Wipe(shared);
        return *code;
    }
    std::vector<MacAddress> macs;
    for (const PlanRow& row : plan.rows) macs.push_back(row.change.mac);
    std::vector<ScanDevice> found = run.session().FindAll(macs, c.scanWait);
    SayScanLosses(env, run.session().scanRecovery());

    std::vector<PlanResult> results;
    int failed = 0;
    for (const PlanRow& row : plan.rows) {
        PlanResult r;
        r.mac = MacText(row.change.mac);
        r.mode = row.change.mode;
        if (row.change.mode == AddressMode::Fixed) r.requested = AddressText(row.change.address);
        auto device =
            std::find_if(found.begin(), found.end(), [&](const ScanDevice& d) { return d.mac == row.change.mac; });
        if (device == found.end()) {
            r.result = QStringLiteral("not-found");
        } else {
            r.previous = AddressText(device->address);
            const std::string& typed = c.passwordStdin ? shared : *row.password;
            const bool right = SecretsEqual(typed, device->password);
            Wipe(device->password);
            if (!right) {
                r.result = QStringLiteral("wrong-password");
            } else {
                const ChangeCheck check = ChangeAndCheck(run.session(), row.change, device->address, c.wait);
                r.result = ResultWord(check.result);
                if (check.now) r.address = AddressText(*check.now);
            }
        }
        if (!IsSuccess(r.result)) ++failed;
        results.push_back(std::move(r));
    }
    Wipe(shared);
    for (ScanDevice& d : found) Wipe(d.password);
    Print(env.out, FormatPlanResults(results, c.format));
    if (failed == 0) return exit_code::Success;
    Say(env, QStringLiteral("%1 of %2 rows of the plan failed").arg(failed).arg(results.size()));
    return exit_code::PlanRowFailed;
}

}  // namespace vantor::cli
