// SPDX-License-Identifier: Apache-2.0
#include "output_format.h"

#include "report/record.h"

namespace vantor::cli {
namespace {

using report::CsvText;
using report::JsonObjectText;
using report::PrintableLines;
using report::Record;
using report::TableText;

// Turns command results into the text to print. Most functions build a Record, the named fields
// for JSON and CSV, along with a readable text, and Emit picks between them; the readable text is
// built even when it is not used. Device lists go to the report functions instead, and watch
// events are put together here, as a JSON object or a readable line. Nothing is kept between
// calls, and writing the string out is left to the caller.
QString Emit(const Record& record, Format format, const QString& table)
{
    switch (format) {
    case Format::Json:
    case Format::JsonLines:
        return JsonObjectText(record) + QLatin1Char('\n');
    case Format::Csv:
        return CsvText(record);
    case Format::Table:
        break;
    }
    return table;
}

// The name for Gone comes after the switch, so every path returns one; a new kind without a case
// would also be named gone.
QString EventName(WatchEvent::Kind kind)
{
    switch (kind) {
    case WatchEvent::Kind::Appeared:
        return QStringLiteral("appeared");
    case WatchEvent::Kind::Changed:
        return QStringLiteral("changed");
    case WatchEvent::Kind::Clash:
        return QStringLiteral("clash");
    case WatchEvent::Kind::Gone:
        break;
    }
    return QStringLiteral("gone");
}

// A name or other device text in a readable line: quoted, since it may hold
// spaces, and printable.
QString Quoted(const QString& text)
{
    // Printable runs first, so it does not see the backslashes added next. Those keep a quote
    // within the text apart from the closing one: a"b becomes "a\"b".
    QString escaped = Printable(text);
    escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

}  // namespace

// As JSON Lines, an empty list gives an empty string, since each device brings its own line.
QString FormatDevices(const std::vector<DeviceListing>& devices, Format format)
{
    switch (format) {
    case Format::Json:
        return report::DeviceJsonArray(devices);
    case Format::JsonLines: {
        QString out;
        for (const auto& d : devices) out += report::DeviceJsonLine(d);
        return out;
    }
    case Format::Csv:
        return report::DeviceCsv(devices);
    case Format::Table:
        break;
    }
    return report::DeviceTable(devices);
}

QString FormatVersion(const DeviceListing& d, Format format)
{
    const Record record{{QStringLiteral("mac"), d.mac},
                        {QStringLiteral("firmware"), d.firmware},
                        {QStringLiteral("serial"), d.serial}};
    return Emit(record, format,
                TableText({{QStringLiteral("Firmware version"), d.firmware},
                           {QStringLiteral("Internal serial number"), d.serial},
                           {QStringLiteral("MAC address"), d.mac}}));
}

// The table shows the status alone; target, count and size are only in the other formats. The two
// numbers are unsigned 32-bit, so qint64 holds every value.
QString FormatPing(const PingOutcome& p, Format format)
{
    const Record record{{QStringLiteral("mac"), p.mac},
                        {QStringLiteral("target"), p.target},
                        {QStringLiteral("count"), static_cast<qint64>(p.count)},
                        {QStringLiteral("size"), static_cast<qint64>(p.size)},
                        {QStringLiteral("status"), p.status}};
    return Emit(record, format, PrintableLines(p.status));
}

// The readable form has the status lines, then the report lines; ready is a field of the record
// only.
QString FormatLink(const LinkOutcome& l, Format format)
{
    const Record record{{QStringLiteral("mac"), l.mac},
                        {QStringLiteral("status"), l.status},
                        {QStringLiteral("ready"), l.ready},
                        {QStringLiteral("report"), l.report}};
    return Emit(record, format, PrintableLines(l.status) + PrintableLines(l.report));
}

QString FormatSetIp(const SetIpOutcome& s, Format format)
{
    const bool dhcp = s.mode == AddressMode::Dhcp;
    // The changed field is worked out here by comparing the two address texts, whatever the mode:
    // equal texts give false.
    const Record record{{QStringLiteral("mac"), s.mac},
                        {QStringLiteral("mode"), dhcp ? QStringLiteral("dhcp") : QStringLiteral("fixed")},
                        {QStringLiteral("address"), s.address},
                        {QStringLiteral("previous"), s.previous},
                        {QStringLiteral("changed"), s.address != s.previous}};
    // Only a new address is said to come from DHCP: the same one may be what
    // the device had all along.
    QString sentence = QStringLiteral("%1 now answers at its new fixed address %2.\n");
    if (dhcp) {
        sentence = s.address != s.previous ? QStringLiteral("%1 now answers at %2, obtained by DHCP.\n")
                                           : QStringLiteral("%1 answers again at %2; its address did not change.\n");
    }
    // Each of the three sentences takes the MAC as %1 and the address as %2, so one call fits them
    // all.
    return Emit(record, format, PrintableLines(sentence.arg(s.mac, s.address)));
}

QString FormatWatchEvent(const WatchEvent& e, const QDateTime& when, Format format)
{
    // Times are in UTC, so lines compare across time zones: 14:30 at two hours ahead is printed as
    // 12:30:00.000Z.
    const QString time = when.toUTC().toString(Qt::ISODateWithMs);
    // CSV takes this branch too: every format but the table gets one JSON object on a line.
    if (format != Format::Table) {
        Record record{{QStringLiteral("time"), time}, {QStringLiteral("event"), EventName(e.kind)}};
        for (auto& field : report::DeviceRecord(e.device)) record.push_back(std::move(field));
        // Each changed field becomes an object of its own within changed: a name going from A to B
        // gives a name entry with from A and to B. The device's fields above hold its latest
        // values.
        if (e.kind == WatchEvent::Kind::Changed) {
            Record changed;
            for (const auto& c : e.changes) {
                changed.push_back({c.field, report::JsonFragment{JsonObjectText(
                                                {{QStringLiteral("from"), c.from}, {QStringLiteral("to"), c.to}})}});
            }
            record.push_back({QStringLiteral("changed"), report::JsonFragment{JsonObjectText(changed)}});
        }
        if (e.kind == WatchEvent::Kind::Gone) record.push_back({QStringLiteral("missed"), qint64{e.missed}});
        if (e.kind == WatchEvent::Kind::Clash) {
            // On one line: JSON Lines has no room for the array's breaks.
            QStringList answers;
            for (const DeviceListing& d : e.answers) answers << JsonObjectText(report::DeviceRecord(d));
            record.push_back({QStringLiteral("answers"),
                              report::JsonFragment{QLatin1Char('[') + answers.join(QLatin1Char(',')) + QLatin1Char(']')}});
        }
        return JsonObjectText(record) + QLatin1Char('\n');
    }
    // The longest name, appeared, has 8 letters and the others are padded to that, so gone gets
    // four spaces and the MACs line up.
    QString line = QStringLiteral("%1  %2  %3").arg(time, EventName(e.kind).leftJustified(8), e.device.mac);
    switch (e.kind) {
    case WatchEvent::Kind::Appeared:
        line += QStringLiteral("  %1  %2  firmware %3  serial %4")
                    .arg(e.device.ip, Quoted(e.device.name), Quoted(e.device.firmware), Quoted(e.device.serial));
        break;
    case WatchEvent::Kind::Changed: {
        QStringList parts;
        for (const auto& c : e.changes) {
            parts << QStringLiteral("%1 %2 -> %3").arg(c.field, Quoted(c.from), Quoted(c.to));
        }
        line += QStringLiteral("  ") + parts.join(QStringLiteral(", "));
        break;
    }
    case WatchEvent::Kind::Clash: {
        QStringList parts;
        for (const DeviceListing& d : e.answers) {
            parts << QStringLiteral("%1 %2 serial %3").arg(d.ip, Quoted(d.name), Quoted(d.serial));
        }
        // The count goes in first and the device texts last: the other way round, a %1 in a
        // device's name would be taken for the place of the next value.
        line += QStringLiteral("  %1 devices answer as it: %2").arg(e.answers.size()).arg(parts.join(QStringLiteral(", ")));
        break;
    }
    case WatchEvent::Kind::Gone:
        line += QStringLiteral("  %1  %2  no answer to %3 scans in a row")
                    .arg(e.device.ip, Quoted(e.device.name))
                    .arg(e.missed);
        break;
    }
    // Every device text in it went through Quoted.
    return line + QLatin1Char('\n');
}

}  // namespace vantor::cli
