// SPDX-License-Identifier: Apache-2.0
// A list of found devices as the CLI prints it and the window saves or
// copies it: a padded table, a JSON array, JSON Lines or CSV. Nothing here
// can see a password: a listing has no room for one.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "protocol/reply_decoder.h"
#include "report/record.h"

namespace vantor::report {

// A found device as it may be shown.
struct DeviceListing {
    QString ip;
    QString name;
    QString mac;
    QString firmware;
    QString serial;
};
DeviceListing ListingOf(const ScanDevice& device);
// A device as the decoder and the device table keep it, its texts not yet copied.
DeviceListing ListingOf(const DeviceView& device);

// The fields ip, name, mac, firmware, serial, in that order.
Record DeviceRecord(const DeviceListing& device);

// Each returns whole lines, the last one ended.
QString DeviceTable(const std::vector<DeviceListing>& devices);  // with a header row
QString DeviceJsonArray(const std::vector<DeviceListing>& devices);
// With a header row; cells split by `separator` (a comma for scripts).
QString DeviceCsv(const std::vector<DeviceListing>& devices, QChar separator = QLatin1Char(','));
// One device as one JSON Lines line, for a list written as it grows.
QString DeviceJsonLine(const DeviceListing& device);
// Tab-separated, for a clipboard: the headings given, then a row per device
// in the record's order. Each cell is made printable as the table's are, so
// a tab or a line break a device sent cannot start a cell or a row.
QString DeviceTabSeparated(const std::vector<DeviceListing>& devices, const QStringList& headings);

}  // namespace vantor::report
