// SPDX-License-Identifier: Apache-2.0
#include "output_format.h"

#include <QRegularExpression>
#include <variant>

#include "net/device_text.h"

namespace vantor::cli {
namespace {

// A JSON value kept in the order written, so objects read like the table.
using JsonValue = std::variant<QString, bool, qint64>;
using JsonObject = std::vector<std::pair<const char*, JsonValue>>;

QString JsonText(const JsonObject& object)
{
    QString out = QStringLiteral("{");
    for (std::size_t i = 0; i < object.size(); ++i) {
        if (i > 0) out += QStringLiteral(", ");
        out += JsonString(QLatin1String(object[i].first)) + QStringLiteral(": ");
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, QString>) {
                    out += JsonString(v);
                } else if constexpr (std::is_same_v<T, bool>) {
                    out += v ? QStringLiteral("true") : QStringLiteral("false");
                } else {
                    out += QString::number(v);
                }
            },
            object[i].second);
    }
    return out + QStringLiteral("}");
}

QString CsvRow(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& f : fields) quoted << CsvField(f);
    return quoted.join(QLatin1Char(',')) + QLatin1Char('\n');
}

QString CsvText(const JsonObject& object)
{
    QStringList header;
    QStringList row;
    for (const auto& [key, value] : object) {
        header << QLatin1String(key);
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, QString>) {
                    row << v;
                } else if constexpr (std::is_same_v<T, bool>) {
                    row << (v ? QStringLiteral("true") : QStringLiteral("false"));
                } else {
                    row << QString::number(v);
                }
            },
            value);
    }
    return CsvRow(header) + CsvRow(row);
}

// Columns padded to their widest cell; the last one is not padded.
QString TableText(const std::vector<QStringList>& rows)
{
    std::vector<qsizetype> widths;
    for (const auto& row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (static_cast<std::size_t>(c) >= widths.size()) widths.push_back(0);
            widths[static_cast<std::size_t>(c)] = std::max(widths[static_cast<std::size_t>(c)], row[c].size());
        }
    }
    QString out;
    for (const auto& row : rows) {
        QString line;
        for (qsizetype c = 0; c < row.size(); ++c) {
            line += c + 1 < row.size() ? row[c].leftJustified(widths[static_cast<std::size_t>(c)] + 2) : row[c];
        }
        out += line + QLatin1Char('\n');
    }
    return out;
}

JsonObject DeviceObject(const DeviceListing& d)
{
    return {{"ip", d.ip}, {"name", d.name}, {"mac", d.mac}, {"firmware", d.firmware}, {"serial", d.serial}};
}

QString Emit(const JsonObject& object, Format format, const QString& table)
{
    switch (format) {
    case Format::Json:
        return JsonText(object) + QLatin1Char('\n');
    case Format::Csv:
        return CsvText(object);
    case Format::Table:
        break;
    }
    return table;
}

QString PrintableLines(const QString& text)
{
    QString out;
    for (const QString& line : Lines(text)) out += Printable(line) + QLatin1Char('\n');
    return out;
}

}  // namespace

DeviceListing ListingOf(const ScanDevice& d)
{
    return {AddressText(d.address), DeviceText(d.name), MacText(d.mac), DeviceText(d.firmwareVersion),
            DeviceText(d.serialNumber)};
}

QStringList Lines(const QString& text)
{
    if (text.isEmpty()) return {};
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(breaks);
    // A text that ends with a break has no empty line after it.
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

QString Printable(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u < 0xA0)) {
            out += QStringLiteral("\\x") + QString::number(u, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out;
}

QString JsonString(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            if (u < 0x20 || u == 0x7F) {
                out += QStringLiteral("\\u%1").arg(static_cast<uint>(u), 4, 16, QLatin1Char('0'));
            } else {
                out += c;
            }
        }
    }
    return out + QLatin1Char('"');
}

QString CsvField(const QString& text)
{
    static const QRegularExpression special(QStringLiteral("[\",\r\n]"));
    if (!text.contains(special)) return text;
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString FormatDevices(const std::vector<DeviceListing>& devices, Format format)
{
    switch (format) {
    case Format::Json: {
        if (devices.empty()) return QStringLiteral("[]\n");
        QString out = QStringLiteral("[\n");
        for (std::size_t i = 0; i < devices.size(); ++i) {
            out += QStringLiteral("  ") + JsonText(DeviceObject(devices[i])) +
                   (i + 1 < devices.size() ? QStringLiteral(",\n") : QStringLiteral("\n"));
        }
        return out + QStringLiteral("]\n");
    }
    case Format::Csv: {
        QString out = CsvRow({QStringLiteral("ip"), QStringLiteral("name"), QStringLiteral("mac"),
                              QStringLiteral("firmware"), QStringLiteral("serial")});
        for (const auto& d : devices) out += CsvRow({d.ip, d.name, d.mac, d.firmware, d.serial});
        return out;
    }
    case Format::Table:
        break;
    }
    std::vector<QStringList> rows{{QStringLiteral("IP address"), QStringLiteral("Device name"),
                                   QStringLiteral("MAC address"), QStringLiteral("Firmware"),
                                   QStringLiteral("Serial number")}};
    for (const auto& d : devices) {
        rows.push_back({d.ip, Printable(d.name), d.mac, Printable(d.firmware), Printable(d.serial)});
    }
    return TableText(rows);
}

QString FormatVersion(const DeviceListing& d, Format format)
{
    const JsonObject object{{"mac", d.mac}, {"firmware", d.firmware}, {"serial", d.serial}};
    return Emit(object, format,
                TableText({{QStringLiteral("Firmware version"), Printable(d.firmware)},
                           {QStringLiteral("Internal serial number"), Printable(d.serial)},
                           {QStringLiteral("MAC address"), d.mac}}));
}

QString FormatPing(const PingOutcome& p, Format format)
{
    const JsonObject object{{"mac", p.mac},
                            {"target", p.target},
                            {"count", static_cast<qint64>(p.count)},
                            {"size", static_cast<qint64>(p.size)},
                            {"status", p.status}};
    return Emit(object, format, PrintableLines(p.status));
}

QString FormatLink(const LinkOutcome& l, Format format)
{
    const JsonObject object{{"mac", l.mac}, {"status", l.status}, {"ready", l.ready}, {"report", l.report}};
    return Emit(object, format, PrintableLines(l.status) + PrintableLines(l.report));
}

QString FormatSetIp(const SetIpOutcome& s, Format format)
{
    const bool dhcp = s.mode == AddressMode::Dhcp;
    const JsonObject object{{"mac", s.mac},
                            {"mode", dhcp ? QStringLiteral("dhcp") : QStringLiteral("fixed")},
                            {"address", s.address},
                            {"previous", s.previous},
                            {"changed", s.address != s.previous}};
    // Only a new address is said to come from DHCP: the same one may be what
    // the device had all along.
    QString sentence = QStringLiteral("%1 now answers at its new fixed address %2.\n");
    if (dhcp) {
        sentence = s.address != s.previous ? QStringLiteral("%1 now answers at %2, obtained by DHCP.\n")
                                           : QStringLiteral("%1 answers again at %2; its address did not change.\n");
    }
    return Emit(object, format, sentence.arg(s.mac, s.address));
}

}  // namespace vantor::cli
