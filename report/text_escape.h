// SPDX-License-Identifier: Apache-2.0
// The one place that decides how a text a device sent may be written out.
// Names, versions, serial numbers and test texts come from the network: a
// terminal must never act on them, a spreadsheet never run them, and a JSON
// reader must get them back exactly.
#pragma once

#include <QString>
#include <QStringList>

namespace vantor::report {

// Whether a terminal or a text layout would act on the character rather
// than show it: C0 and C1 controls, DEL, the format characters that reorder
// or hide text (bidirectional embeddings, overrides, isolates and marks, the
// byte order mark, tags) and the line and paragraph separators. The joiners
// U+200C and U+200D are shown: scripts and emoji need them, and they neither
// move text nor break lines.
bool ActsOnTerminal(char32_t c);

// For a terminal and for CSV: each such character as \xHH (up to U+00FF),
// \uHHHH or \UHHHHHHHH, in upper-case hex, and a backslash as \\, so a text
// that reads "\x1B" cannot pass for an escape.
QString Printable(const QString& text);

// A JSON string, quotes included. Such characters become \u escapes (a
// surrogate pair above U+FFFF), so parsing gives back the exact text.
QString JsonString(const QString& text);

// One CSV cell. The text is made printable first; a cell a spreadsheet would
// run as a formula (one starting with =, +, -, @, a tab or a carriage return)
// gets a leading ', and one that really starts with ' gets one more, so a
// reader undoes the guard by dropping a leading '. Quoted when it holds the
// separator (a comma unless the reader wants another) or a double quote.
QString CsvField(const QString& text, QChar separator = QLatin1Char(','));

// Lines broken at "\r\n", "\r" or "\n"; a text that ends with a break has no
// empty line after it.
QStringList Lines(const QString& text);

}  // namespace vantor::report
