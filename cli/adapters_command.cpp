// SPDX-License-Identifier: Apache-2.0
#include "adapters_command.h"

#include "cli/aligned_columns.h"
#include "cli/command_run.h"
#include "cli/exit_codes.h"
#include "cli/output_format.h"
#include "net/device_text.h"

namespace vantor::cli {
namespace {

QString HardwareText(const std::vector<std::uint8_t>& bytes)
{
    QStringList pairs;
    for (const std::uint8_t b : bytes) pairs << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return pairs.join(QLatin1Char(':'));
}

QString YesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

QString TrueFalse(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString Origin(const AdapterAddress& a)
{
    return a.dhcp ? QStringLiteral("dhcp") : QStringLiteral("fixed");
}

// The name --interface takes.
QString NameOf(const AdapterInfo& a)
{
    return a.name.isEmpty() ? a.description : a.name;
}

// One row per IPv4 address; an adapter without one gets one row with the
// address cells empty.
template <typename Row>
void EachRow(const AdapterList& adapters, Row row)
{
    for (const AdapterInfo& a : adapters) {
        if (a.addresses.empty()) {
            row(a, nullptr);
            continue;
        }
        for (const AdapterAddress& address : a.addresses) row(a, &address);
    }
}

QString Table(const AdapterList& adapters)
{
    std::vector<QStringList> rows{{"Name", "MAC address", "IPv4 address", "Mask", "Origin", "Up", "Broadcast", "Used"}};
    EachRow(adapters, [&](const AdapterInfo& a, const AdapterAddress* address) {
        rows.push_back({Printable(NameOf(a)), HardwareText(a.hardwareAddress),
                        address ? AddressText(address->address) : QString(),
                        address ? AddressText(address->mask) : QString(), address ? Origin(*address) : QString(),
                        YesNo(a.isUp), YesNo(a.canBroadcast), YesNo(CarriesBroadcasts(a))});
    });
    return AlignedColumns(rows);
}

QString Csv(const AdapterList& adapters)
{
    QString out = QStringLiteral("name,mac,address,mask,origin,up,broadcast,used\n");
    EachRow(adapters, [&](const AdapterInfo& a, const AdapterAddress* address) {
        const QStringList cells{CsvField(NameOf(a)),
                                HardwareText(a.hardwareAddress),
                                address ? AddressText(address->address) : QString(),
                                address ? AddressText(address->mask) : QString(),
                                address ? Origin(*address) : QString(),
                                TrueFalse(a.isUp),
                                TrueFalse(a.canBroadcast),
                                TrueFalse(CarriesBroadcasts(a))};
        out += cells.join(QLatin1Char(',')) + QLatin1Char('\n');
    });
    return out;
}

QString Json(const AdapterList& adapters)
{
    QStringList objects;
    for (const AdapterInfo& a : adapters) {
        QStringList addresses;
        for (const AdapterAddress& address : a.addresses) {
            addresses << QStringLiteral("{\"address\": \"%1\", \"mask\": \"%2\", \"dhcp\": %3}")
                             .arg(AddressText(address.address), AddressText(address.mask), TrueFalse(address.dhcp));
        }
        objects << QStringLiteral("{\"name\": %1, \"description\": %2, \"mac\": \"%3\", \"up\": %4, \"broadcast\": %5, "
                                  "\"used\": %6, \"addresses\": [%7]}")
                       .arg(JsonString(NameOf(a)), JsonString(a.description), HardwareText(a.hardwareAddress),
                            TrueFalse(a.isUp), TrueFalse(a.canBroadcast), TrueFalse(CarriesBroadcasts(a)),
                            addresses.join(QStringLiteral(", ")));
    }
    return QStringLiteral("[") + objects.join(QStringLiteral(",\n ")) + QStringLiteral("]\n");
}

}  // namespace

QString FormatAdapters(const AdapterList& adapters, Format format)
{
    switch (format) {
    case Format::Json:
        return Json(adapters);
    case Format::Csv:
        return Csv(adapters);
    case Format::Table:
        break;
    }
    return Table(adapters);
}

int RunAdapters(const AdaptersCommand& command, Environment& env)
{
    const auto runtime = env.makeRuntime();
    const auto adapters = runtime->adapters().List();
    if (!adapters) {
        Say(env, QStringLiteral("the PC's network adapters could not be listed"));
        return exit_code::NetworkFailed;
    }
    Print(env.out, FormatAdapters(*adapters, command.format));
    return exit_code::Success;
}

}  // namespace vantor::cli
