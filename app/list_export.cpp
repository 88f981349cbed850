// SPDX-License-Identifier: Apache-2.0
#include "app/list_export.h"

#include <QFileInfo>
#include <QSaveFile>

#include "net/device_table.h"

namespace vantor {

// Takes the device list out of the window in steps: Listings reads the table, ClipboardText or
// FileText formats the result, and WriteFile stores it. Given row 2, Listings covers just that
// row; given none, it runs from 0 to the device count. A row the table has no device for is
// skipped, so the result may be empty.
std::vector<report::DeviceListing> ListExport::Listings(const DeviceTable& table, std::optional<int> row)
{
    std::vector<report::DeviceListing> listings;
    const int first = row.value_or(0);
    const int end = row ? *row + 1 : table.deviceCount();
    for (int r = first; r < end; ++r) {
        if (const auto device = table.Device(r)) listings.push_back(report::ListingOf(*device));
    }
    return listings;
}

QString ListExport::ClipboardText(const std::vector<report::DeviceListing>& devices, const QStringList& listHeadings)
{
    const QStringList headings = QStringList(listHeadings) << tr("Firmware version") << tr("Serial number");
    return report::DeviceTabSeparated(devices, headings);
}

// Only the last extension counts: "list.CSV" is written as CSV even if JSON was chosen, while
// "list.txt" follows the choice.
ListFileType ListExport::TypeOf(const QString& path, ListFileType chosen)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("json"), Qt::CaseInsensitive) == 0) return ListFileType::Json;
    if (suffix.compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0) return ListFileType::Csv;
    return chosen;
}

QString ListExport::FileText(const std::vector<report::DeviceListing>& devices, ListFileType type, CsvDialect csv)
{
    if (type == ListFileType::Json) return report::DeviceJsonArray(devices);
    const QString text = report::DeviceCsv(devices, csv.separator);
    // The mark is added as a character; toUtf8() in WriteFile turns it into the bytes EF BB BF.
    return csv.byteOrderMark ? QChar(QChar::ByteOrderMark) + text : text;
}

std::optional<QString> ListExport::WriteFile(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    const QByteArray bytes = text.toUtf8();
    // QSaveFile writes to a temporary file that commit() renames into place. After a short write
    // commit() is not called, and the destructor discards the temporary file.
    if (file.write(bytes) != bytes.size() || !file.commit()) return file.errorString();
    return std::nullopt;
}

}  // namespace vantor
