// SPDX-License-Identifier: Apache-2.0
// A table for the terminal: columns padded to their widest cell, two spaces
// apart, the last one not padded. Cells are shown as given: callers make
// them printable first.
#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace vantor::cli {

inline QString AlignedColumns(const std::vector<QStringList>& rows)
{
    std::vector<qsizetype> widths;
    for (const QStringList& row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            const auto i = static_cast<std::size_t>(c);
            if (i >= widths.size()) widths.push_back(0);
            widths[i] = std::max(widths[i], row[c].size());
        }
    }
    QString out;
    for (const QStringList& row : rows) {
        for (qsizetype c = 0; c + 1 < row.size(); ++c) {
            out += row[c].leftJustified(widths[static_cast<std::size_t>(c)] + 2);
        }
        if (!row.isEmpty()) out += row.last();
        out += QLatin1Char('\n');
    }
    return out;
}

}  // namespace vantor::cli
