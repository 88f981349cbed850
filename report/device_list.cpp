// SPDX-License-Identifier: Apache-2.0
#include "report/device_list.h"

#include "report/device_text.h"
#include "report/text_escape.h"

namespace vantor::report {
namespace {

// A device as it answered and as a table keeps it have the same fields.
template <typename Device>
DeviceListing Listing(const Device& d)
{
    // Filled by position, so the order must stay ip, name, mac, firmware, serial. The password is
    // left out here, which keeps it from every output built on a DeviceListing.
    return {AddressText(d.address), DeviceText(d.name), MacText(d.mac), DeviceText(d.firmwareVersion),
            DeviceText(d.serialNumber)};
}

// Tabs and line feeds carry the row structure, so each cell goes through Printable before the
// join: a raw tab in a device name would look like another column.
QString TabRow(const QStringList& cells)
{
    QStringList shown;
    shown.reserve(cells.size());
    for (const QString& cell : cells) shown << Printable(cell);
    return shown.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

}  // namespace

DeviceListing ListingOf(const ScanDevice& d)
{
    return Listing(d);
}

DeviceListing ListingOf(const DeviceView& d)
{
    return Listing(d);
}

// Both JSON outputs take their keys from here. DeviceCsv spells the same five names in its own
// header row, so a renamed key has to be changed there too.
Record DeviceRecord(const DeviceListing& d)
{
    return {{QStringLiteral("ip"), d.ip},
            {QStringLiteral("name"), d.name},
            {QStringLiteral("mac"), d.mac},
            {QStringLiteral("firmware"), d.firmware},
            {QStringLiteral("serial"), d.serial}};
}

// The headings are the first row, so an empty device list still gives a table with its headings.
// Each device row must list its cells in heading order.
QString DeviceTable(const std::vector<DeviceListing>& devices)
{
    std::vector<QStringList> rows{{QStringLiteral("IP address"), QStringLiteral("Device name"),
                                   QStringLiteral("MAC address"), QStringLiteral("Firmware"),
                                   QStringLiteral("Serial number")}};
    for (const auto& d : devices) rows.push_back({d.ip, d.name, d.mac, d.firmware, d.serial});
    return TableText(rows);
}

QString DeviceJsonArray(const std::vector<DeviceListing>& devices)
{
    std::vector<Record> records;
    records.reserve(devices.size());
    for (const auto& d : devices) records.push_back(DeviceRecord(d));
    return JsonArrayText(records);
}

// The header row is written even when there are no devices, and it uses the same separator as the
// rows below it.
QString DeviceCsv(const std::vector<DeviceListing>& devices, QChar separator)
{
    QString out = CsvRow({QStringLiteral("ip"), QStringLiteral("name"), QStringLiteral("mac"),
                          QStringLiteral("firmware"), QStringLiteral("serial")},
                         separator);
    for (const auto& d : devices) out += CsvRow({d.ip, d.name, d.mac, d.firmware, d.serial}, separator);
    return out;
}

// Ends in a line feed so that calls for successive devices can be written one after another, one
// object to a line.
QString DeviceJsonLine(const DeviceListing& device)
{
    return JsonObjectText(DeviceRecord(device)) + QLatin1Char('\n');
}

// The headings come from the caller and are not checked against the columns: they should be five,
// in the order IP, name, MAC, firmware, serial.
QString DeviceTabSeparated(const std::vector<DeviceListing>& devices, const QStringList& headings)
{
    QString out = TabRow(headings);
    for (const auto& d : devices) out += TabRow({d.ip, d.name, d.mac, d.firmware, d.serial});
    return out;
}

}  // namespace vantor::report
