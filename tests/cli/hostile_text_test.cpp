// SPDX-License-Identifier: Apache-2.0
// A device's texts, and an adapter's name, against every output: whatever a
// device sends, no format writes a character a terminal acts on, JSON gives
// the exact text back, the escapes cannot be mistaken for the text, and a
// spreadsheet runs nothing.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "cli/adapters_command.h"
#include "cli/output_format.h"
#include "report/device_text.h"
#include "report/record.h"

namespace vantor::cli {
namespace {

// Every character of `text` but the line ends the format itself writes.
void ExpectNothingActsOnTerminal(const QString& text)
{
    const QList<uint> codePoints = text.toUcs4();
    for (uint c : codePoints) {
        if (c == '\n') continue;
        EXPECT_FALSE(report::ActsOnTerminal(c)) << "U+" << QString::number(c, 16).toStdString() << " in\n"
                                                << text.toStdString();
    }
}

struct Hostile {
    const char* why;
    std::string bytes;  // as the device sends them
};

const std::vector<Hostile>& HostileTexts()
{
    static const std::vector<Hostile> texts{
        {"clear screen, colour", "\x1b[2J\x1b[31mred"},
        {"window title (OSC)", "\x1b]0;owned\x07"},
        {"terminal answerback (DECID)", "\x1bZ"},
        {"C1 CSI", "x\xc2\x9b" "2Jy"},
        {"C1 NEL and OSC", "a\xc2\x85" "b\xc2\x9d" "0;t\xc2\x9c"},
        {"carriage return over a row", "Dock 4\rEVIL  "},
        {"line breaks", "one\r\ntwo\nthree"},
        {"backspaces", "good\b\b\b\bevil"},
        {"DEL", "a\x7f" "b"},
        {"right-to-left override", "abc\xe2\x80\xae" "fdp.exe"},
        {"isolates and embeddings", "\xe2\x81\xa6" "a\xe2\x81\xa9\xe2\x80\xaa" "b\xe2\x80\xac"},
        {"marks LRM RLM ALM", "\xe2\x80\x8e\xe2\x80\x8f\xd8\x9c"},
        {"line and paragraph separators", "a\xe2\x80\xa8" "b\xe2\x80\xa9" "c"},
        {"byte order mark", "\xef\xbb\xbfname"},
        {"tag character above U+FFFF", "flag\xf3\xa0\x80\x81"},
        {"text that looks like an escape", "\\x1B[2J"},
        {"formula", "=HYPERLINK(\"http://x\",\"y\")"},
        {"formula after a tab", "\t=1+1"},
        {"invalid UTF-8", "caf\xc3 \xff"},
        {"quote and backslash", "a\"b\\c"},
    };
    return texts;
}

ScanDevice DeviceNamed(const std::string& text)
{
    ScanDevice d;
    d.address = 0xCB00710A;
    d.mac = {0x02, 0x00, 0x5E, 0x10, 0x00, 0x01};
    d.name = text;
    d.firmwareVersion = text;
    d.serialNumber = text;
    d.password = "pw";
    return d;
}

TEST(HostileText, NoFormatLetsTheTerminalAct)
{
    for (const Hostile& h : HostileTexts()) {
        SCOPED_TRACE(h.why);
        const std::vector<DeviceListing> devices{ListingOf(DeviceNamed(h.bytes))};
        const QString exact = DeviceText(h.bytes);

        for (Format format : {Format::Table, Format::Json, Format::Csv, Format::JsonLines}) {
            ExpectNothingActsOnTerminal(FormatDevices(devices, format));
        }
        ExpectNothingActsOnTerminal(FormatVersion(devices[0], Format::Table));
        ExpectNothingActsOnTerminal(FormatVersion(devices[0], Format::Csv));
        for (Format format : {Format::Table, Format::Json, Format::Csv}) {
            ExpectNothingActsOnTerminal(FormatPing({"02:00:5E:10:00:01", "10.0.0.1", 1, 32, exact}, format));
            ExpectNothingActsOnTerminal(FormatLink({"02:00:5E:10:00:01", exact, true, exact}, format));
        }
        WatchEvent changed{WatchEvent::Kind::Changed, devices[0], {{"name", exact, exact}}, 0, {}};
        for (Format format : {Format::Table, Format::JsonLines}) {
            ExpectNothingActsOnTerminal(FormatWatchEvent(changed, QDateTime::fromSecsSinceEpoch(0, Qt::UTC), format));
        }

        // The system names the adapters, and a name may hold what a device's may.
        AdapterInfo adapter;
        adapter.name = adapter.description = exact;
        adapter.hardwareAddress = {0x02, 0x00, 0x5E, 0x00, 0x00, 0x0A};
        adapter.addresses = {{0xC6336401, 0xFFFFFF00, false}};
        for (Format format : {Format::Table, Format::Json, Format::Csv, Format::JsonLines}) {
            ExpectNothingActsOnTerminal(FormatAdapters({adapter}, format));
        }
        EXPECT_EQ(FormatAdapters({adapter}, Format::Table).count('\n'), 2);
        EXPECT_EQ(FormatAdapters({adapter}, Format::Csv).count('\n'), 2);
        EXPECT_EQ(FormatAdapters({adapter}, Format::JsonLines).count('\n'), 1);
        const auto adapterLine =
            QJsonDocument::fromJson(FormatAdapters({adapter}, Format::JsonLines).toUtf8()).object();
        EXPECT_EQ(adapterLine.value("name").toString(), exact);
        EXPECT_EQ(adapterLine.value("description").toString(), exact);

        // One row per device: nothing a device sends starts a row of its own.
        EXPECT_EQ(FormatDevices(devices, Format::Table).count('\n'), 2);
        EXPECT_EQ(FormatDevices(devices, Format::Csv).count('\n'), 2);
        EXPECT_EQ(FormatDevices(devices, Format::JsonLines).count('\n'), 1);

        // JSON and JSON Lines give the exact text back.
        QJsonParseError error{};
        const auto array = QJsonDocument::fromJson(FormatDevices(devices, Format::Json).toUtf8(), &error).array();
        ASSERT_EQ(error.error, QJsonParseError::NoError);
        EXPECT_EQ(array.at(0).toObject().value("name").toString(), exact);
        const auto line = QJsonDocument::fromJson(FormatDevices(devices, Format::JsonLines).toUtf8(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError);
        EXPECT_EQ(line.value("serial").toString(), exact);
        const auto event = QJsonDocument::fromJson(
                               FormatWatchEvent(changed, QDateTime::currentDateTimeUtc(), Format::JsonLines).toUtf8(),
                               &error)
                               .object();
        ASSERT_EQ(error.error, QJsonParseError::NoError);
        EXPECT_EQ(event.value("changed").toObject().value("name").toObject().value("to").toString(), exact);
    }
}

// The table and CSV escapes, one per character kind; a literal backslash is
// doubled, so every escape reads back to one text only.
TEST(HostileText, PrintableEscapes)
{
    const std::vector<std::pair<QString, QString>> cases{
        {QStringLiteral("\x1b[2J"), QStringLiteral("\\x1B[2J")},
        {QStringLiteral("a\tb"), QStringLiteral("a\\x09b")},
        {QStringLiteral("\x7f"), QStringLiteral("\\x7F")},
        {QString(QChar(0x9B)), QStringLiteral("\\x9B")},
        {QString(QChar(0x202E)), QStringLiteral("\\u202E")},
        {QString(QChar(0x2066)), QStringLiteral("\\u2066")},
        {QString(QChar(0x2028)), QStringLiteral("\\u2028")},
        {QString(QChar(0xFEFF)), QStringLiteral("\\uFEFF")},
        {QString::fromUcs4(U"\U000E0001"), QStringLiteral("\\U000E0001")},
        {QStringLiteral("\\x1B"), QStringLiteral("\\\\x1B")},
        // Shown as they are: they neither move text nor break lines.
        {QStringLiteral("B\u00FCro \u2713"), QStringLiteral("B\u00FCro \u2713")},
        {QStringLiteral("\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645"),
         QStringLiteral("\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645")},
        {QString::fromUcs4(U"\U0001F468\u200D\U0001F527"), QString::fromUcs4(U"\U0001F468\u200D\U0001F527")},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(Printable(text), shown) << text.toStdString();
}

TEST(HostileText, JsonUsesUnicodeEscapes)
{
    EXPECT_EQ(JsonString(QStringLiteral("a\x1b" "b")), QStringLiteral("\"a\\u001bb\""));
    EXPECT_EQ(JsonString(QString(QChar(0x9B))), QStringLiteral("\"\\u009b\""));
    EXPECT_EQ(JsonString(QString(QChar(0x202E))), QStringLiteral("\"\\u202e\""));
    EXPECT_EQ(JsonString(QString::fromUcs4(U"\U000E0001")), QStringLiteral("\"\\udb40\\udc01\""))
        << "a surrogate pair above U+FFFF";
    EXPECT_EQ(JsonString(QStringLiteral("\u00FC")), QStringLiteral("\"\u00FC\""));
}

// A spreadsheet runs a cell that starts with =, +, -, @, a tab or a carriage
// return; the guard is a leading ', and dropping one leading ' undoes it.
TEST(HostileText, CsvFormulaGuard)
{
    const std::vector<std::pair<QString, QString>> cases{
        {"=1+1", "'=1+1"},
        {"+1", "'+1"},
        {"-1", "'-1"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\\x09x"},
        {"\rx", "'\\x0Dx"},
        {"'quoted", "''quoted"},  // so that dropping one ' gives the text back
        {"''", "'''"},
        {"=a,b", "\"'=a,b\""},
        {"a=b", "a=b"},
        {" =1", " =1"},
        {"", ""},
    };
    for (const auto& [text, cell] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(CsvField(text), cell);
        QString unquoted = cell.startsWith('"') ? cell.mid(1, cell.size() - 2).replace("\"\"", "\"") : cell;
        if (unquoted.startsWith('\'')) unquoted.remove(0, 1);
        EXPECT_EQ(unquoted, Printable(text)) << "the guard can be undone";
    }
}

}  // namespace
}  // namespace vantor::cli
