// SPDX-License-Identifier: Apache-2.0
// Excel opens a double-clicked CSV in the user's regional settings: cells
// split at the list separator, text in the legacy code page unless a
// byte-order mark says UTF-8.
#include <windows.h>

#include <array>

#include "app/list_export.h"

namespace vantor {

namespace {

// A separator a CSV can be written with: one character that is not part of
// the quoting or the formula guard, nor of a line or a word.
bool Usable(QChar c)
{
    return !c.isLetterOrNumber() && c != QLatin1Char('"') && c != QLatin1Char('\'') && c != QLatin1Char('\r') &&
           c != QLatin1Char('\n') && c != QChar::Null;
}

}  // namespace

CsvDialect CsvDialect::OfThisPc()
{
    CsvDialect dialect;
    dialect.byteOrderMark = true;
    std::array<wchar_t, 8> text{};
    const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SLIST, text.data(),
                                         static_cast<int>(text.size()));
    // The length counts the closing null; a separator of several characters
    // is one Excel reads but a CSV cannot be split by: the comma then.
    if (length == 2) {
        const QChar separator(static_cast<char16_t>(text[0]));
        if (Usable(separator)) dialect.separator = separator;
    }
    return dialect;
}

}  // namespace vantor
