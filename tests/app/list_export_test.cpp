// SPDX-License-Identifier: Apache-2.0
// The listed devices as copied text and as saved files: device texts that try
// to break a row or a cell, the file type a name decides, and files written
// whole or not at all.
#include "app/list_export.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include <QScopeGuard>
#include <array>
#endif

#include "net/device_table.h"
#include "protocol/address_rules.h"
#include "report/device_list.h"

namespace vantor {
namespace {

// Only the first three column titles are handed in by the caller; ClipboardText adds the titles
// for firmware and serial number itself, which is why the copied header has five cells.
const QStringList Headings{"IP Address", "Device name", "Mac Address"};

// Each device needs its own `last`, which sets the final MAC byte and so keeps the table from
// taking two of them for one. The password is set on every device so that the tests can search the
// output for it.
ScanDevice Device(std::uint8_t last, const char* ip, std::string name, std::string firmware = "V2.10",
                  std::string serial = "SN-1")
{
    ScanDevice d;
    d.mac = {0x00, 0x0A, 0x1B, 0x2C, 0x3D, last};
    d.address = *ParseDottedQuad(ip);
    d.name = std::move(name);
    d.firmwareVersion = std::move(firmware);
    d.serialNumber = std::move(serial);
    d.password = "pw-never-copied";
    return d;
}

class ListExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.AddDevice(Device(1, "203.0.113.7", "Gate", "V2.10.1", "SN-1"));
        // A tab and line breaks would start a cell and rows of their own.
        table.AddDevice(Device(2, "192.0.2.200", "Barn\tfake cell\r\nfake row\n", "\x1b[31mV2", "SN\\2"));
        // A spreadsheet takes a cell that starts with =, + or - for a formula, so this row has one
        // of each: in the name, the firmware and the serial number.
        table.AddDevice(Device(3, "10.0.0.3", "=HYPERLINK(\"x\")", "+1", "-2"));
    }
    DeviceTable table;
};

TEST_F(ListExportTest, CopiedTextHasAHeaderAndOneLineOfFiveCellsPerDevice)
{
    // Control characters come out as \x and two hex digits, so a tab in a name reads \x09 and
    // cannot open a new cell. A backslash is doubled, SN\2 becoming SN\\2, so that a device's own
    // backslash is not mistaken for the start of an escape.
    const QString all = ListExport::ClipboardText(ListExport::Listings(table), Headings);
    EXPECT_EQ(all,
              "IP Address\tDevice name\tMac Address\tFirmware version\tSerial number\n"
              "203.0.113.7\tGate\t00:0A:1B:2C:3D:01\tV2.10.1\tSN-1\n"
              "192.0.2.200\tBarn\\x09fake cell\\x0D\\x0Afake row\\x0A\t00:0A:1B:2C:3D:02\t\\x1B[31mV2\tSN\\\\2\n"
              // Pasted text is not a spreadsheet file: formulas are left as the table shows them.
              "10.0.0.3\t=HYPERLINK(\"x\")\t00:0A:1B:2C:3D:03\t+1\t-2\n");

    // `row` picks one device by its table index. Index 3 is one past the last of the three devices
    // and leaves the header line alone, not an error.
    const struct {
        const char* why;
        std::optional<int> row;
        int lines;
    } cases[] = {
        {"the first row", 0, 2},
        {"the hostile row alone", 1, 2},
        {"the last row", 2, 2},
        {"a row the table no longer has", 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const QString text = ListExport::ClipboardText(ListExport::Listings(table, c.row), Headings);
        const QStringList lines = text.split('\n', Qt::SkipEmptyParts);
        // The count is asserted, not just expected, because the lines are indexed below.
        ASSERT_EQ(lines.size(), c.lines);
        EXPECT_EQ(lines[0], all.section('\n', 0, 0));
        if (c.lines == 2) {
            // Section 0 of the full text is the header, so table row 1 is section 2. A single
            // copied row must equal its line in the full copy.
            EXPECT_EQ(lines[1], all.section('\n', *c.row + 1, *c.row + 1));
        }
        // Four tabs separate five cells; a raw tab from a device's text would raise the count.
        for (const QString& line : lines) EXPECT_EQ(line.count('\t'), 4) << line.toStdString();
    }
    EXPECT_FALSE(all.contains("pw-never-copied"));
}

TEST_F(ListExportTest, SavedJsonGivesBackTheExactTexts)
{
    const QString json = ListExport::FileText(ListExport::Listings(table), ListFileType::Json);
    QJsonParseError error;
    const QJsonArray devices = QJsonDocument::fromJson(json.toUtf8(), &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << json.toStdString();
    ASSERT_EQ(devices.size(), 3);
    const QJsonObject hostile = devices[1].toObject();
    // QJsonObject returns its keys sorted, so this checks which keys exist, not their order in the
    // file.
    EXPECT_EQ(hostile.keys(), (QStringList{"firmware", "ip", "mac", "name", "serial"}));
    EXPECT_EQ(hostile["name"].toString(), "Barn\tfake cell\r\nfake row\n");
    EXPECT_EQ(hostile["firmware"].toString(), "\x1b[31mV2");
    EXPECT_EQ(hostile["serial"].toString(), "SN\\2");
    // Three devices and the two bracket lines make five line breaks. Those inside the second
    // device's name must be written as JSON escapes, or the count would be higher.
    EXPECT_EQ(json.count('\n'), 5) << "one line per device between the brackets";
    EXPECT_FALSE(json.contains("pw-never-copied"));

    const QString csv = ListExport::FileText(ListExport::Listings(table), ListFileType::Csv);
    EXPECT_TRUE(csv.startsWith("ip,name,mac,firmware,serial\n"));
    // The apostrophe put before =, + or - makes the cell plain text. The name is also quoted, with
    // its inner quotes doubled, because it contains quote marks; +1 and -2 need the apostrophe
    // only.
    EXPECT_TRUE(csv.contains("\n10.0.0.3,\"'=HYPERLINK(\"\"x\"\")\",00:0A:1B:2C:3D:03,'+1,'-2\n"))
        << "a spreadsheet is not made to run a device's text: " << csv.toStdString();
}

// The window's CSV as the PC's spreadsheet reads it: on Windows Excel needs
// a byte-order mark for UTF-8 and splits at the user's list separator, so a
// cell holding that separator is quoted and a comma is then plain text.
TEST_F(ListExportTest, SavedCsvFollowsTheSpreadsheetsDialect)
{
    // This name holds both separators, so it has to be quoted in either dialect: for the semicolon
    // in one and the comma in the other.
    table.AddDevice(Device(4, "10.0.0.4", "Hall; east, 2"));
    const auto listings = ListExport::Listings(table);
    const QString excel = ListExport::FileText(listings, ListFileType::Csv, {QLatin1Char(';'), true});
    // The mark is a single character in the QString and becomes the bytes EF BB BF only in UTF-8,
    // hence the comparison on the encoded text.
    EXPECT_TRUE(excel.toUtf8().startsWith("\xEF\xBB\xBFip;name;mac;firmware;serial\n")) << excel.toStdString();
    EXPECT_TRUE(excel.contains("\n10.0.0.4;\"Hall; east, 2\";00:0A:1B:2C:3D:04;V2.10;SN-1\n")) << excel.toStdString();
    EXPECT_TRUE(excel.contains("\n10.0.0.3;\"'=HYPERLINK(\"\"x\"\")\";00:0A:1B:2C:3D:03;'+1;'-2\n"))
        << "the formula guard holds in every dialect";

    const QString plain = ListExport::FileText(listings, ListFileType::Csv);
    EXPECT_EQ(plain, report::DeviceCsv(listings)) << "the CLI's CSV, byte for byte";
    EXPECT_TRUE(plain.contains("\n10.0.0.4,\"Hall; east, 2\",00:0A:1B:2C:3D:04,V2.10,SN-1\n"));
    EXPECT_EQ(ListExport::FileText(listings, ListFileType::Json, {QLatin1Char(';'), true}),
              ListExport::FileText(listings, ListFileType::Json))
        << "JSON has no dialect";
}

#ifdef _WIN32
// The user's list separator as set in the regional settings (restored after).
TEST(CsvDialect, ThisPcsIsTheUsersListSeparatorWithAByteOrderMark)
{
    std::array<wchar_t, 8> saved{};
    // A return of 0 means the setting could not be read. The test then stops before the restore
    // guard exists, so an empty separator is never written back to the user's settings.
    ASSERT_GT(::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLIST, saved.data(), static_cast<int>(saved.size())), 0);
    const auto restore = qScopeGuard([&] { ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLIST, saved.data()); });
    // A single ordinary character is taken as it is. A quote mark, which CSV needs for quoting,
    // and a setting longer than one character both fall back to the comma.
    const struct {
        const wchar_t* setting;
        char separator;
    } cases[] = {{L";", ';'}, {L",", ','}, {L"|", '|'}, {L"\"", ','}, {L"; ", ','}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromWCharArray(c.setting).toStdString());
        ASSERT_TRUE(::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SLIST, c.setting));
        // The dialect is asked for after each change, so OfThisPc has to read the current setting
        // on every call; a value kept from the first call would fail from the second case on.
        const CsvDialect dialect = CsvDialect::OfThisPc();
        EXPECT_EQ(dialect.separator, QLatin1Char(c.separator));
        EXPECT_TRUE(dialect.byteOrderMark);
    }
}
#else
TEST(CsvDialect, ThisPcsIsTheClisOwn)
{
    const CsvDialect dialect = CsvDialect::OfThisPc();
    EXPECT_EQ(dialect.separator, QLatin1Char(','));
    EXPECT_FALSE(dialect.byteOrderMark);
}
#endif

TEST(ListFileType, TheNamesExtensionDecidesOverTheChosenType)
{
    // Extensions match in any letter case. The chosen type counts only when the file name has no
    // extension or one that is neither json nor csv, as with devices.txt.
    const struct {
        const char* path;
        ListFileType chosen;
        ListFileType written;
    } cases[] = {
        {"/tmp/devices.json", ListFileType::Csv, ListFileType::Json},
        {"/tmp/devices.CSV", ListFileType::Json, ListFileType::Csv},
        {"/tmp/devices.Json", ListFileType::Csv, ListFileType::Json},
        {"/tmp/devices", ListFileType::Json, ListFileType::Json},  // a bare name: the dialog's type
        {"/tmp/devices.txt", ListFileType::Csv, ListFileType::Csv},
        {"/tmp/list.json.d/devices", ListFileType::Csv, ListFileType::Csv},  // a folder's name is not the file's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ListExport::TypeOf(c.path, c.chosen), c.written);
    }
}

TEST(ListFile, WrittenWholeOrNotAtAll)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("devices.csv");
    {
        // The inner scope closes the old file, so its text is on disk before WriteFile replaces
        // it. It is longer than the new text, so writing over it without truncating would leave a
        // tail that the byte comparison catches.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older and much longer list that must not show through\n");
    }
    // An empty result means success; a failure returns its reason as text. The two non-ASCII
    // letters take two and three bytes in UTF-8, which the read-back spells out.
    EXPECT_EQ(ListExport::WriteFile(path, QStringLiteral("ip,name\nZ\u00fcrich \u5317\n")), std::nullopt);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("ip,name\nZ\xc3\xbcrich \xe5\x8c\x97\n"));

    // The folder `missing` does not exist and WriteFile does not create it, so the write has to
    // fail.
    const QString nowhere = dir.filePath("missing/devices.csv");
    const auto failure = ListExport::WriteFile(nowhere, QStringLiteral("ip\n"));
    ASSERT_TRUE(failure.has_value());
    EXPECT_FALSE(failure->isEmpty()) << "the system's reason";
    EXPECT_FALSE(QFile::exists(nowhere));
    // The listing covers both writes: a temporary file left by the successful one would show up
    // here too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"devices.csv"}) << "no half-written file left";
}

}  // namespace
}  // namespace vantor
