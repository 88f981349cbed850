// SPDX-License-Identifier: Apache-2.0
#include "report/record.h"

#include <algorithm>

#include "report/text_escape.h"

namespace vantor::report {

// Writes records and rows as JSON, CSV or a padded table. PlainText turns a field's value into
// text and escapes nothing; the writers do that through JsonString, CsvField or Printable,
// whichever fits their format. A new writer that uses PlainText has to escape the result in the
// same way.
QString PlainText(const FieldValue& value)
{
    return std::visit(
        [](const auto& v) -> QString {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, QString>) {
                return v;
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? QStringLiteral("true") : QStringLiteral("false");
            } else if constexpr (std::is_same_v<T, qint64>) {
                return QString::number(v);
            } else {
                return v.text;
            }
        },
        value);
}

QString JsonObjectText(const Record& record)
{
    QString out = QStringLiteral("{");
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (i > 0) out += QStringLiteral(", ");
        const auto& [key, value] = record[i];
        out += JsonString(key) + QStringLiteral(": ");
        // Only texts are quoted and escaped. A bool, a number or a ready fragment goes in bare, so
        // the number 5 is written as 5, not "5".
        if (const auto* text = std::get_if<QString>(&value)) {
            out += JsonString(*text);
        } else {
            out += PlainText(value);
        }
    }
    return out + QStringLiteral("}");
}

QString JsonArrayText(const std::vector<Record>& records)
{
    if (records.empty()) return QStringLiteral("[]\n");
    QString out = QStringLiteral("[\n");
    for (std::size_t i = 0; i < records.size(); ++i) {
        out += QStringLiteral("  ") + JsonObjectText(records[i]) +
               (i + 1 < records.size() ? QStringLiteral(",\n") : QStringLiteral("\n"));
    }
    return out + QStringLiteral("]\n");
}

QString CsvRow(const QStringList& fields, QChar separator)
{
    QStringList cells;
    // The escaper is given the same separator that joins the cells, or a cell containing it would
    // split in two.
    for (const QString& f : fields) cells << CsvField(f, separator);
    return cells.join(separator) + QLatin1Char('\n');
}

QString CsvText(const Record& record)
{
    QStringList header;
    QStringList row;
    for (const auto& [key, value] : record) {
        header << key;
        row << PlainText(value);
    }
    return CsvRow(header) + CsvRow(row);
}

// Works in two passes, since no row can be padded before all widths are known. Widths are taken
// after escaping, because that lengthens a cell: a tab is one character but prints as the four of
// \x09. Rows may differ in length.
QString TableText(const std::vector<QStringList>& rows)
{
    std::vector<QStringList> shown;
    std::vector<qsizetype> widths;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (const QString& cell : row) cells << Printable(cell);
        for (qsizetype c = 0; c < cells.size(); ++c) {
            const auto column = static_cast<std::size_t>(c);
            if (column >= widths.size()) widths.push_back(0);
            widths[column] = std::max(widths[column], cells[c].size());
        }
        shown.push_back(std::move(cells));
    }
    QString out;
    for (const QStringList& row : shown) {
        QString line;
        for (qsizetype c = 0; c < row.size(); ++c) {
            // Two spaces part the columns, so a widest cell of 5 gives a column of 7. A row's last
            // cell is not padded and leaves no trailing spaces.
            line += c + 1 < row.size() ? row[c].leftJustified(widths[static_cast<std::size_t>(c)] + 2) : row[c];
        }
        out += line + QLatin1Char('\n');
    }
    return out;
}

QString PrintableLines(const QString& text)
{
    QString out;
    // Splitting comes first, as Printable would turn the line breaks themselves into visible
    // escapes.
    for (const QString& line : Lines(text)) out += Printable(line) + QLatin1Char('\n');
    return out;
}

}  // namespace vantor::report
