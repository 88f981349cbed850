// SPDX-License-Identifier: Apache-2.0
// What the commands print, byte for byte, in each format; and that a device's
// texts can neither break the formats nor reach the terminal as controls.
#include "cli/output_format.h"
#include "protocol/address_rules.h"
#include "report/device_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace vantor::cli {
namespace {

// The results of both parsers are dereferenced unchecked, so `ip` and `mac` must be literals that
// parse. The other texts go in byte for byte, which lets HostileDeviceTexts pass invalid UTF-8
// through here.
ScanDevice Device(std::string ip, std::string name, std::string mac, std::string firmware, std::string serial,
                  std::string password)
{
    // Fixture texts, parsed here as a test may: the listing makes them again.
    ScanDevice d;
    d.address = *ParseDottedQuad(ip);
    d.name = std::move(name);
    d.mac = *ParseMacStrict(mac);
    d.firmwareVersion = std::move(firmware);
    d.serialNumber = std::move(serial);
    d.password = std::move(password);
    return d;
}

// The second name holds a comma and double quotes, so one fixture exercises both CSV quoting and
// JSON escaping. The passwords appear in none of the expected outputs, so an exact comparison
// fails if a format starts to print them. The higher address comes first, which pins that rows
// keep the order given.
std::vector<DeviceListing> TwoDevices()
{
    return {ListingOf(Device("203.0.113.10", "Dock 4", "02:00:5E:10:00:01", "2.4.1", "QX-000123", "secret")),
            ListingOf(Device("10.0.0.1", "Yard, \"north\"", "02:00:5E:10:00:02", "1.0.0", "QX-100002", "other"))};
}

TEST(OutputFormat, ScanInEachFormat)
{
    EXPECT_EQ(FormatDevices(TwoDevices(), Format::Table).toStdString(),
              "IP address    Device name    MAC address        Firmware  Serial number\n"
              "203.0.113.10  Dock 4         02:00:5E:10:00:01  2.4.1     QX-000123\n"
              "10.0.0.1      Yard, \"north\"  02:00:5E:10:00:02  1.0.0     QX-100002\n");
    EXPECT_EQ(FormatDevices(TwoDevices(), Format::Json).toStdString(),
              "[\n"
              "  {\"ip\": \"203.0.113.10\", \"name\": \"Dock 4\", \"mac\": \"02:00:5E:10:00:01\", "
              "\"firmware\": \"2.4.1\", \"serial\": \"QX-000123\"},\n"
              "  {\"ip\": \"10.0.0.1\", \"name\": \"Yard, \\\"north\\\"\", \"mac\": \"02:00:5E:10:00:02\", "
              "\"firmware\": \"1.0.0\", \"serial\": \"QX-100002\"}\n"
              "]\n");
    // The three quotes that close the second name are the doubled inner quote followed by the one
    // that ends the field.
    EXPECT_EQ(FormatDevices(TwoDevices(), Format::Csv).toStdString(),
              "ip,name,mac,firmware,serial\n"
              "203.0.113.10,Dock 4,02:00:5E:10:00:01,2.4.1,QX-000123\n"
              "10.0.0.1,\"Yard, \"\"north\"\"\",02:00:5E:10:00:02,1.0.0,QX-100002\n");
}

TEST(OutputFormat, NoDevices)
{
    // An empty list still gives a complete document: JSON stays an array, while CSV and the table
    // keep their header. With no cells to widen them, the table's columns shrink to the header
    // texts plus two spaces.
    EXPECT_EQ(FormatDevices({}, Format::Json), QStringLiteral("[]\n"));
    EXPECT_EQ(FormatDevices({}, Format::Csv), QStringLiteral("ip,name,mac,firmware,serial\n"));
    EXPECT_EQ(FormatDevices({}, Format::Table),
              QStringLiteral("IP address  Device name  MAC address  Firmware  Serial number\n"));
}

// Whatever bytes a device sends as its name, the JSON stays valid and gives
// the text back, and the table shows no control character.
TEST(OutputFormat, HostileDeviceTexts)
{
    // A hex escape in a C++ literal takes in all hex digits that follow it. "\x9by" works because
    // y is not one; before a letter from a to f the literal has to be split in two.
    const std::vector<std::pair<const char*, std::string>> names{
        {"escape sequence", "\x1b[2J\x1b[31mred"},
        {"line breaks", "one\r\ntwo\nthree"},
        {"quote and backslash", "a\"b\\c"},
        {"invalid UTF-8", "caf\xc3 \xff"},
        {"UTF-8", "Büro \xe2\x9c\x93"},
        {"tab and DEL", "a\tb\x7f"},
        {"C1 control", "x\xc2\x9by"},
    };
    for (const auto& [why, name] : names) {
        SCOPED_TRACE(why);
        // The same bytes serve as name, firmware and serial, so three columns of the row are under
        // test at once.
        const std::vector<DeviceListing> devices{
            ListingOf(Device("1.2.3.4", name, "02:00:5E:10:00:01", name, name, "pw"))};
        // The JSON is compared with the decoded text, not the raw bytes: invalid bytes such as the
        // lone 0xC3 become U+FFFD on decoding and cannot come back.
        const QString decoded = DeviceText(name);

        QJsonParseError error{};
        const auto doc = QJsonDocument::fromJson(FormatDevices(devices, Format::Json).toUtf8(), &error);
        // A failed ASSERT leaves the whole test, so the names after this one are not tried;
        // SCOPED_TRACE tells which one it was.
        ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        EXPECT_EQ(doc.array().at(0).toObject().value(QStringLiteral("name")).toString(), decoded);

        const QString table = FormatDevices(devices, Format::Table);
        // Skipping empty parts drops the piece after the final line end. Were "one\r\ntwo\nthree"
        // written raw in three columns, its six line feeds would turn 2 rows into 8.
        const QStringList rows = table.split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(rows.size(), 2) << "one header, one device";
        // The loop sees UTF-16 units; surrogates start at 0xD800, so none falls into the ranges
        // tested: below 0x20, DEL, and 0x80 to 0x9F. The C1 case decodes to U+009B, inside the
        // last range, while the ü of "Büro" is U+00FC and passes.
        for (QChar c : table) {
            if (c == '\n') continue;
            EXPECT_FALSE(c.unicode() < 0x20 || c.unicode() == 0x7F || (c.unicode() >= 0x80 && c.unicode() < 0xA0))
                << "control character " << static_cast<int>(c.unicode());
        }
    }
    EXPECT_EQ(Printable(QStringLiteral("\x1b[2J")), QStringLiteral("\\x1B[2J"));
    EXPECT_EQ(DeviceText("caf\xc3"), QStringLiteral("caf\uFFFD")) << "invalid bytes are replaced";
}

TEST(OutputFormat, CsvFieldsAreQuotedOnlyWhenNeeded)
{
    // A comma or a quote brings on the quoting; outer spaces do not, and an empty text stays an
    // empty field. An escaped line break such as \x0A holds neither character, so it needs no
    // quotes.
    const std::vector<std::pair<QString, QString>> cases{
        {"plain", "plain"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        // Line breaks are escaped like any control, so one record is one line.
        {"two\nlines", "two\\x0Alines"},
        {"cr\r", "cr\\x0D"},
        {" padded ", " padded "},
    };
    for (const auto& [text, field] : cases) EXPECT_EQ(CsvField(text), field) << text.toStdString();
}

TEST(OutputFormat, LinesBreakAtEveryKindOfLineEnd)
{
    // "\r\n" counts as one break: "a\r\n\r\nb" has one empty line in the middle, where counting
    // each character would give three. A break at the end adds no empty line, and an empty text
    // has no lines at all.
    const std::vector<std::pair<QString, QStringList>> cases{
        {"", {}},
        {"one", {"one"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(Lines(text), lines) << text.toStdString();
}

TEST(OutputFormat, Version)
{
    // A copy, not a reference: the vector is a temporary, and a reference to its first element
    // would dangle after this statement.
    const DeviceListing d = TwoDevices().front();
    EXPECT_EQ(FormatVersion(d, Format::Table).toStdString(),
              "Firmware version        2.4.1\n"
              "Internal serial number  QX-000123\n"
              "MAC address             02:00:5E:10:00:01\n");
    EXPECT_EQ(FormatVersion(d, Format::Json).toStdString(),
              "{\"mac\": \"02:00:5E:10:00:01\", \"firmware\": \"2.4.1\", \"serial\": \"QX-000123\"}\n");
    EXPECT_EQ(FormatVersion(d, Format::Csv).toStdString(), "mac,firmware,serial\n02:00:5E:10:00:01,2.4.1,QX-000123\n");
}

TEST(OutputFormat, Ping)
{
    // The table prints the status text alone; target, count and size appear in JSON and CSV.
    const PingOutcome p{"02:00:5E:10:00:01", "10.0.0.1", 4, 32, "4 packets received"};
    EXPECT_EQ(FormatPing(p, Format::Table).toStdString(), "4 packets received\n");
    EXPECT_EQ(FormatPing(p, Format::Json).toStdString(),
              "{\"mac\": \"02:00:5E:10:00:01\", \"target\": \"10.0.0.1\", \"count\": 4, \"size\": 32, "
              "\"status\": \"4 packets received\"}\n");
    EXPECT_EQ(FormatPing(p, Format::Csv).toStdString(),
              "mac,target,count,size,status\n02:00:5E:10:00:01,10.0.0.1,4,32,4 packets received\n");
}

TEST(OutputFormat, Link)
{
    // A report of several lines shows how the formats differ: the table keeps its line breaks,
    // JSON writes them as \n, and CSV as \x0A so that the record stays on one line.
    const LinkOutcome ready{"02:00:5E:10:00:01", "wireless connection is ready", true,
                           "Link encap:Ethernet  HWaddr 02:00:5E:10:00:01\ninet addr:203.0.113.10\n"
                           "RX packets:1 errors:2 dropped:3 overruns:4 frame:5"};
    EXPECT_EQ(FormatLink(ready, Format::Table).toStdString(),
              "wireless connection is ready\n"
              "Link encap:Ethernet  HWaddr 02:00:5E:10:00:01\n"
              "inet addr:203.0.113.10\n"
              "RX packets:1 errors:2 dropped:3 overruns:4 frame:5\n");
    EXPECT_EQ(FormatLink(ready, Format::Json).toStdString(),
              "{\"mac\": \"02:00:5E:10:00:01\", \"status\": \"wireless connection is ready\", \"ready\": true, "
              "\"report\": \"Link encap:Ethernet  HWaddr 02:00:5E:10:00:01\\ninet addr:203.0.113.10\\n"
              "RX packets:1 errors:2 dropped:3 overruns:4 frame:5\"}\n");
    EXPECT_EQ(FormatLink(ready, Format::Csv).toStdString(),
              "mac,status,ready,report\n"
              "02:00:5E:10:00:01,wireless connection is ready,true,Link encap:Ethernet  HWaddr 02:00:5E:10:00:01\\x0A"
              "inet addr:203.0.113.10\\x0ARX packets:1 errors:2 dropped:3 overruns:4 frame:5\n");

    // With an empty report the table ends after the status, without a blank line, while JSON keeps
    // the key with an empty string.
    const LinkOutcome fails{"02:00:5E:10:00:01", "wireless connection fails", false, ""};
    EXPECT_EQ(FormatLink(fails, Format::Table).toStdString(), "wireless connection fails\n");
    EXPECT_EQ(FormatLink(fails, Format::Json).toStdString(),
              "{\"mac\": \"02:00:5E:10:00:01\", \"status\": \"wireless connection fails\", \"ready\": false, "
              "\"report\": \"\"}\n");
}

TEST(OutputFormat, SetIp)
{
    // The new address comes before the previous one. They differ here, so "changed" is expected to
    // be true.
    const SetIpOutcome fixed{"02:00:5E:10:00:01", AddressMode::Fixed, "203.0.113.77", "203.0.113.10"};
    EXPECT_EQ(FormatSetIp(fixed, Format::Table).toStdString(),
              "02:00:5E:10:00:01 now answers at its new fixed address 203.0.113.77.\n");
    EXPECT_EQ(FormatSetIp(fixed, Format::Json).toStdString(),
              "{\"mac\": \"02:00:5E:10:00:01\", \"mode\": \"fixed\", \"address\": \"203.0.113.77\", "
              "\"previous\": \"203.0.113.10\", \"changed\": true}\n");
    const SetIpOutcome dhcp{"02:00:5E:10:00:01", AddressMode::Dhcp, "198.19.0.1", "203.0.113.10"};
    EXPECT_EQ(FormatSetIp(dhcp, Format::Table).toStdString(),
              "02:00:5E:10:00:01 now answers at 198.19.0.1, obtained by DHCP.\n");
    EXPECT_EQ(FormatSetIp(dhcp, Format::Csv).toStdString(),
              "mac,mode,address,previous,changed\n02:00:5E:10:00:01,dhcp,198.19.0.1,203.0.113.10,true\n");
    // The same address after DHCP is no proof a DHCP server gave it.
    const SetIpOutcome same{"02:00:5E:10:00:01", AddressMode::Dhcp, "203.0.113.10", "203.0.113.10"};
    EXPECT_EQ(FormatSetIp(same, Format::Table).toStdString(),
              "02:00:5E:10:00:01 answers again at 203.0.113.10; its address did not change.\n");
    // "changed" is the last key, so checking the end of the text is enough to see it turn false
    // when both addresses are equal.
    EXPECT_TRUE(FormatSetIp(same, Format::Json).endsWith(QStringLiteral("\"changed\": false}\n")));
}

}  // namespace
}  // namespace vantor::cli
