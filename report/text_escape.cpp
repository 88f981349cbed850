// SPDX-License-Identifier: Apache-2.0
#include "report/text_escape.h"

#include <QChar>
#include <QRegularExpression>

namespace vantor::report {
namespace {

// Escapes text for a terminal, for JSON and for CSV. ActsOnTerminal is the one test of what may
// not be shown raw; NeedsEscape uses it to let ordinary texts through quickly, and the rest are
// walked by whole code points. CsvField builds on Printable, while JsonString has its own escapes
// because JSON's differ.
QString Hex(char32_t c, int digits)
{
    return QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

// Calls `each` with every code point of `text` and the UTF-16 units it
// took; a lone surrogate is passed on as itself.
template <typename Each>
void ForEachCodePoint(QStringView text, Each each)
{
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        // The bound is tested before the next unit is read, so a high surrogate at the very end
        // counts as a lone one.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            each(QChar::surrogateToUcs4(c, text.at(i + 1)), text.mid(i, 2));
            i += 2;
        } else {
            each(static_cast<char32_t>(c.unicode()), text.mid(i, 1));
            ++i;
        }
    }
}

// Most texts need no escape; a long list should not pay for the few.
bool NeedsEscape(QStringView text)
{
    for (QChar c : text) {
        // A surrogate counts: the pair is looked at as a whole on the slow path.
        if (c == u'\\' || ActsOnTerminal(c.unicode())) return true;
    }
    return false;
}

}  // namespace

bool ActsOnTerminal(char32_t c)
{
    // The zero-width non-joiner and joiner are format characters too, but Persian text and joined
    // emoji need them, so they are let through before the category is asked.
    if (c == 0x200C || c == 0x200D) return false;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:  // alone: no terminal can tell what it was meant to be
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString Printable(const QString& text)
{
    if (!NeedsEscape(text)) return text;
    QString out;
    out.reserve(text.size());
    ForEachCodePoint(text, [&](char32_t c, QStringView units) {
        // Doubling the backslash keeps a typed \x1B apart from an escaped control character.
        if (c == U'\\') {
            out += QStringLiteral("\\\\");
        } else if (!ActsOnTerminal(c)) {
            out += units;
        } else if (c <= 0xFF) {
            out += QStringLiteral("\\x") + Hex(c, 2);
        } else if (c <= 0xFFFF) {
            out += QStringLiteral("\\u") + Hex(c, 4);
        } else {
            out += QStringLiteral("\\U") + Hex(c, 8);
        }
    });
    return out;
}

QString JsonString(const QString& text)
{
    // NeedsEscape does not look for quotes, so they are checked here as well.
    if (!NeedsEscape(text) && !text.contains(QLatin1Char('"'))) return QLatin1Char('"') + text + QLatin1Char('"');
    QString out = QStringLiteral("\"");
    out.reserve(text.size() + 2);
    ForEachCodePoint(text, [&](char32_t c, QStringView units) {
        switch (c) {
        case U'"':
            out += QStringLiteral("\\\"");
            return;
        case U'\\':
            out += QStringLiteral("\\\\");
            return;
        case U'\n':
            out += QStringLiteral("\\n");
            return;
        case U'\r':
            out += QStringLiteral("\\r");
            return;
        case U'\t':
            out += QStringLiteral("\\t");
            return;
        default:
            break;
        }
        if (!ActsOnTerminal(c)) {
            out += units;
            return;
        }
        for (QChar unit : units) out += QStringLiteral("\\u") + Hex(unit.unicode(), 4).toLower();
    });
    return out + QLatin1Char('"');
}

QString CsvField(const QString& text, QChar separator)
{
    QString cell = Printable(text);
    static const QString formulaStarts = QStringLiteral("=+-@\t\r'");
    // Spreadsheets may run a cell with such a start as a formula, so =1+1 becomes '=1+1. The raw
    // text is tested, because Printable has already turned a leading tab into \x09.
    if (!text.isEmpty() && formulaStarts.contains(text.front())) cell.prepend(QLatin1Char('\''));
    // Line breaks need no check here, as Printable has escaped them. A cell a"b becomes "a""b".
    if (!cell.contains(QLatin1Char('"')) && !cell.contains(separator)) return cell;
    cell.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

QStringList Lines(const QString& text)
{
    if (text.isEmpty()) return {};
    // The pair stands first, or a \r\n would count as two breaks and add an empty line.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(breaks);
    // Only the empty piece after a final break goes: "a\n" gives one line, "a\n\n" keeps its blank
    // second one.
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace vantor::report
