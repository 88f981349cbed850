// SPDX-License-Identifier: Apache-2.0
// One result as named fields in a fixed order, and the three ways it is
// written: a JSON object, CSV rows and a table padded into columns. Every
// text goes through text_escape.h on its way out, whoever made it.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <variant>
#include <vector>

namespace vantor::report {

// A JSON text already made (an object inside an object); written as it is.
struct JsonFragment {
    QString text;
};

using FieldValue = std::variant<QString, bool, qint64, JsonFragment>;
// Kept in the order written, so an object reads like the table.
using Record = std::vector<std::pair<QString, FieldValue>>;

// {"key": value, ...} on one line.
QString JsonObjectText(const Record& record);
// A JSON array of such objects, one a line, ended with "\n"; "[]" for none.
QString JsonArrayText(const std::vector<Record>& records);
// The value as a CSV cell or table cell shows it, before escaping.
QString PlainText(const FieldValue& value);

// One CSV line, each field escaped and guarded, ended with "\n".
QString CsvRow(const QStringList& fields, QChar separator = QLatin1Char(','));
// A header row of the keys and one row of the values.
QString CsvText(const Record& record);

// Columns padded to their widest cell (the last one is not), each cell made
// printable; one line per row.
QString TableText(const std::vector<QStringList>& rows);
// Each line of `text` made printable and ended with "\n".
QString PrintableLines(const QString& text);

}  // namespace vantor::report
