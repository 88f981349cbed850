// SPDX-License-Identifier: Apache-2.0
#include "adapters_command.h"

#include "cli/command_run.h"
#include "cli/exit_codes.h"
#include "report/device_text.h"
#include "report/record.h"
#include "report/text_escape.h"

namespace vantor::cli {
namespace {

using report::CsvRow;
using report::JsonArrayText;
using report::JsonFragment;
using report::JsonObjectText;
using report::Record;
using report::TableText;

// Renders the PC's adapter list as a table, CSV, a JSON array or JSON lines, and supplies the
// words for an adapter that is not used or could not send. RunAdapters fetches the list through a
// runtime, and FormatAdapters picks the renderer. Table and Csv share EachRow, which yields a row
// per address, while the two JSON forms share AdapterRecord, which nests the addresses in one
// object per adapter. The whole list travels along with the single adapter, because the used and
// reason values are worked out from both.
QString HardwareText(const std::vector<std::uint8_t>& bytes)
{
    QStringList pairs;
    // Width 2 with '0' as fill keeps leading zeros, so the bytes 02, 0A and FF become "02:0A:FF".
    // An adapter without a hardware address gives an empty string.
    for (const std::uint8_t b : bytes) pairs << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return pairs.join(QLatin1Char(':'));
}

QString YesNo(bool value)
{
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

// The CSV's words for a flag; the table says yes or no instead.
QString TrueFalse(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// For the table and the CSV; the JSON forms carry the same fact as the boolean dhcp.
QString Origin(const AdapterAddress& a)
{
    return a.dhcp ? QStringLiteral("dhcp") : QStringLiteral("fixed");
}

QString ReasonText(const AdapterList& adapters, const AdapterInfo& a)
{
    // An adapter that is in use has no reason, and its reason cell stays empty.
    const auto reason = WhyUnused(adapters, a);
    return reason ? UnusedWords(*reason) : QString();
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
            // nullptr stands for "no address", so a row callback has to test the pointer before
            // reading through it.
            row(a, nullptr);
            continue;
        }
        for (const AdapterAddress& address : a.addresses) row(a, &address);
    }
}

// The JSON object of one adapter, its addresses an array within it.
Record AdapterRecord(const AdapterList& adapters, const AdapterInfo& a)
{
    QStringList addresses;
    for (const AdapterAddress& address : a.addresses) {
        addresses << JsonObjectText({{QStringLiteral("address"), AddressText(address.address)},
                                     {QStringLiteral("mask"), AddressText(address.mask)},
                                     {QStringLiteral("dhcp"), address.dhcp}});
    }
    // The addresses are JSON text already, so they are bracketed here and passed on as a
    // JsonFragment; an adapter without addresses gives "[]".
    return {{QStringLiteral("name"), NameOf(a)},
            {QStringLiteral("description"), a.description},
            {QStringLiteral("mac"), HardwareText(a.hardwareAddress)},
            {QStringLiteral("up"), a.isUp},
            {QStringLiteral("broadcast"), a.canBroadcast},
            {QStringLiteral("used"), CarriesBroadcasts(adapters, a)},
            {QStringLiteral("addresses"), JsonFragment{QLatin1Char('[') + addresses.join(QStringLiteral(", ")) +
                                                       QLatin1Char(']')}},
            {QStringLiteral("link"), a.hasLink},
            {QStringLiteral("reason"), ReasonText(adapters, a)}};
}

// The system names the adapters, and a name may hold any byte but '/':
// every cell goes through the report's escaping like a device's texts.
QString Table(const AdapterList& adapters)
{
    std::vector<QStringList> rows{
        {"Name", "MAC address", "IPv4 address", "Mask", "Origin", "Up", "Broadcast", "Used", "Link", "Reason"}};
    // The cells have to follow the order of the header row above, as nothing else ties a value to
    // its column.
    EachRow(adapters, [&](const AdapterInfo& a, const AdapterAddress* address) {
        rows.push_back({NameOf(a), HardwareText(a.hardwareAddress), address ? AddressText(address->address) : QString(),
                        address ? AddressText(address->mask) : QString(), address ? Origin(*address) : QString(),
                        YesNo(a.isUp), YesNo(a.canBroadcast), YesNo(CarriesBroadcasts(adapters, a)), YesNo(a.hasLink),
                        ReasonText(adapters, a)});
    });
    return TableText(rows);
}

QString Csv(const AdapterList& adapters)
{
    QString out =
        CsvRow({"name", "mac", "address", "mask", "origin", "up", "broadcast", "used", "link", "reason"});
    EachRow(adapters, [&](const AdapterInfo& a, const AdapterAddress* address) {
        // An adapter with two addresses gives two lines that repeat its name and flags, so a
        // reader must not count lines to count adapters.
        out += CsvRow({NameOf(a), HardwareText(a.hardwareAddress), address ? AddressText(address->address) : QString(),
                       address ? AddressText(address->mask) : QString(), address ? Origin(*address) : QString(),
                       TrueFalse(a.isUp), TrueFalse(a.canBroadcast), TrueFalse(CarriesBroadcasts(adapters, a)),
                       TrueFalse(a.hasLink), ReasonText(adapters, a)});
    });
    return out;
}

}  // namespace

QString UnusedWords(UnusedReason reason)
{
    switch (reason) {
    case UnusedReason::Down:
        return QStringLiteral("down");
    case UnusedReason::CannotBroadcast:
        return QStringLiteral("cannot broadcast");
    case UnusedReason::NoAddress:
        return QStringLiteral("no IPv4 address");
    case UnusedReason::AddressInConflict:
        return QStringLiteral("address in conflict");
    }
    // Reached by a value outside the cases above; SendFaultLine then falls back to its own text.
    return {};
}

QString SendFaultLine(const AdapterSendFault& fault)
{
    // A known reason for not using the adapter wins over the system's error text.
    QString why = fault.unused ? UnusedWords(*fault.unused) : fault.systemText;
    if (why.isEmpty()) why = QStringLiteral("the system gave no reason");
    // The two-argument arg() fills both places in one pass, so a "%2" inside an adapter's name
    // stays as it is.
    return QStringLiteral("adapter %1 could not send: %2").arg(report::Printable(fault.adapter), why);
}

QString FormatAdapters(const AdapterList& adapters, Format format)
{
    switch (format) {
    case Format::Json: {
        std::vector<Record> records;
        for (const AdapterInfo& a : adapters) records.push_back(AdapterRecord(adapters, a));
        return JsonArrayText(records);
    }
    case Format::JsonLines: {
        QString out;
        // Each object ends its own line, so an empty list gives no output here, not even brackets.
        for (const AdapterInfo& a : adapters) out += JsonObjectText(AdapterRecord(adapters, a)) + QLatin1Char('\n');
        return out;
    }
    case Format::Csv:
        return Csv(adapters);
    case Format::Table:
        // Leaves the switch for the return below, which also serves a value outside the cases.
        break;
    }
    return Table(adapters);
}

int RunAdapters(const AdaptersCommand& command, Environment& env)
{
    const auto runtime = env.makeRuntime();
    const auto adapters = runtime->adapters().List();
    // A listing that failed is an error, while one that is merely empty is printed and counts as
    // success.
    if (!adapters) {
        Say(env, QStringLiteral("the PC's network adapters could not be listed"));
        return exit_code::NetworkFailed;
    }
    Print(env.out, FormatAdapters(*adapters, command.format));
    return exit_code::Success;
}

}  // namespace vantor::cli
