// SPDX-License-Identifier: Apache-2.0
// The window's device list taken out of the window: copied as tab-separated
// text to paste elsewhere, or saved as a CSV or JSON file with the columns
// and escaping of `vantor-cli scan`, made by the same formatter (report/), so
// a script reads either alike.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "report/device_list.h"

namespace vantor {

class DeviceTable;

enum class ListFileType { Csv, Json };

// How the CSV a user saves from the window is written for the spreadsheet
// of this PC. Excel on Windows reads a file without a byte-order mark in the
// legacy code page and splits cells at the user's list separator (";" where
// the decimal sign is a comma); elsewhere the file is the CLI's own CSV.
struct CsvDialect {
    QChar separator = QLatin1Char(',');
    bool byteOrderMark = false;

    static CsvDialect OfThisPc();  // one small file per platform
};

class ListExport {
    Q_DECLARE_TR_FUNCTIONS(ListExport)
public:
    // The device in `row`, or every listed device, in the list's order.
    static std::vector<report::DeviceListing> Listings(const DeviceTable& table, std::optional<int> row = {});

    // A header row, then a row per device. The list's own headings as the
    // window shows them head its three columns; the firmware version and
    // serial number, which the list does not show, follow.
    static QString ClipboardText(const std::vector<report::DeviceListing>& devices, const QStringList& listHeadings);

    // What a file is written as: its name's extension when that is one of
    // ours (in any case), otherwise the type chosen in the dialog.
    static ListFileType TypeOf(const QString& path, ListFileType chosen);
    // What `vantor-cli scan --format csv|json` prints for the devices; a CSV
    // written in `csv`'s dialect (the CLI's own by default).
    static QString FileText(const std::vector<report::DeviceListing>& devices, ListFileType type,
                            CsvDialect csv = {});

    // Writes the file whole or not at all: a file already there is replaced
    // only once the new one is complete. The system's reason when it failed.
    static std::optional<QString> WriteFile(const QString& path, const QString& text);
};

}  // namespace vantor
