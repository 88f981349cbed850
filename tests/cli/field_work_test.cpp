// SPDX-License-Identifier: Apache-2.0
// Commissioning plans, adapter choice on the command line, and what the
// adapters and plan results look like in each format.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cli/adapters_command.h"
#include "cli/address_plan.h"
#include "cli/command_line.h"
#include "cli/plan_command.h"
#include "protocol/address_rules.h"

namespace vantor::cli {
namespace {

// Feeds the command-line parser, the plan reader and the output formatters directly, without a
// fleet or a lab. The parsers return a variant, so the tests mostly assert which alternative it
// holds before std::get takes it, which would throw on the wrong one. Table and CSV output is
// compared as whole text, so a change in padding, column order or wording fails here; JSON is
// parsed first, so key order and spacing do not matter. Parse puts the program's name in front, so
// the cases list only the words after it.
ParsedCommandLine Parse(const QStringList& words)
{
    return ParseCommandLine(QStringList{QStringLiteral("vantor-cli")} + words);
}

TEST(FieldWorkCommandLine, InterfacesPlanAndAdapters)
{
    // The option may be repeated, with its value as the next word or after an equals sign; both
    // forms add to one list, in the order given.
    const auto scan = Parse({"scan", "--interface", "eth1", "--interface=wlan0"});
    ASSERT_TRUE(std::holds_alternative<Command>(scan));
    EXPECT_EQ(std::get<ScanCommand>(std::get<Command>(scan)).interfaces, (QStringList{"eth1", "wlan0"}));
    const auto link = Parse({"link", "02:00:5E:10:00:01", "--interface", "eth1"});
    EXPECT_EQ(std::get<LinkCommand>(std::get<Command>(link)).interfaces, QStringList{"eth1"});

    // With --plan the command line parses without a MAC and without a mode.
    const auto plan = Parse({"set-ip", "--plan", "site.csv", "--password-stdin", "--interface", "eth1"});
    ASSERT_TRUE(std::holds_alternative<Command>(plan));
    const auto& setIp = std::get<SetIpCommand>(std::get<Command>(plan));
    EXPECT_EQ(setIp.plan, "site.csv");
    EXPECT_TRUE(setIp.passwordStdin);
    EXPECT_EQ(setIp.interfaces, QStringList{"eth1"});

    const auto adapters = Parse({"adapters", "--format", "json"});
    ASSERT_TRUE(std::holds_alternative<Command>(adapters));
    EXPECT_EQ(std::get<AdaptersCommand>(std::get<Command>(adapters)).format, Format::Json);

    // Each case breaks one rule, and the whole message is compared. An empty adapter name is
    // refused rather than read as no choice. The adapters command does not know --interface at
    // all, so it gives the unknown-option text, not one about a bad value.
    struct Case {
        const char* why;
        QStringList words;
        QString text;
    } cases[] = {
        {"a plan names its own devices", {"set-ip", "02:00:5E:10:00:01", "--plan", "p.csv"},
         "set-ip --plan takes no MAC: the plan names the devices"},
        {"and their modes", {"set-ip", "--plan", "p.csv", "--dhcp"},
         "--plan excludes --dhcp, --address and --mask: the plan gives them"},
        {"an empty name", {"scan", "--interface", ""}, "--interface takes an adapter's name"},
        {"adapters sends nothing", {"adapters", "--interface", "eth0"}, "Unknown option 'interface'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto parsed = Parse(c.words);
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
        EXPECT_EQ(std::get<UsageError>(parsed).text, c.text);
    }
}

// For literals in the tests only: value() throws on text that is not an address, so a mistyped
// literal fails the test instead of being compared.
AddressValue Dotted(const char* text)
{
    return ParseDottedQuad(text).value();
}

TEST(AddressPlan, ReadsEveryRowItsHeaderAllows)
{
    // One text holds the variations a plan may have: a byte order mark, a header in capitals, CRLF
    // and bare LF, an empty line, MACs with colons or dashes, spaces around fields, and quoted
    // fields. The last hex escape ends at the M because M is no hex digit; a header starting with
    // a letter from A to F would be swallowed by the escape.
    const QByteArray text =
        "\xEF\xBB\xBFMAC,Mode,Address,Mask,Password\r\n"
        "02:5A:00:00:00:01,fixed,10.1.0.20,255.255.0.0,\r\n"
        "\r\n"
        "02-5a-00-00-00-02, DHCP ,,,\" with, \"\"quotes\"\" \"\r\n"
        "02:5A:00:00:00:03,fixed, 10.1.0.22 ,255.255.0.0,\"two\nlines\"\r\n";
    auto parsed = ParsePlan(text, QStringLiteral("site.csv"));
    // The streamed text is evaluated only when the assertion fails, that is, when the variant does
    // hold a PlanError, so this std::get does not throw on a good plan.
    ASSERT_TRUE(std::holds_alternative<AddressPlan>(parsed)) << std::get<PlanError>(parsed).text.toStdString();
    const AddressPlan& plan = std::get<AddressPlan>(parsed);
    EXPECT_TRUE(plan.hasPasswords);
    ASSERT_EQ(plan.rows.size(), 3u);
    EXPECT_EQ(plan.rows[0].line, 2);
    EXPECT_EQ(plan.rows[0].change.mac, (MacAddress{0x02, 0x5A, 0, 0, 0, 1}));
    EXPECT_EQ(plan.rows[0].change.mode, AddressMode::Fixed);
    EXPECT_EQ(plan.rows[0].change.address, Dotted("10.1.0.20"));
    EXPECT_EQ(plan.rows[0].change.mask, Dotted("255.255.0.0"));
    EXPECT_EQ(plan.rows[0].password, std::string()) << "an empty password is a password";
    EXPECT_EQ(plan.rows[1].line, 4);
    // The field reads " DHCP " in the text: spaces around it are dropped and case is ignored.
    EXPECT_EQ(plan.rows[1].change.mode, AddressMode::Dhcp);
    // Inside quotes nothing is trimmed, the comma does not split the field, and each doubled quote
    // reads as one.
    EXPECT_EQ(plan.rows[1].password, " with, \"quotes\" ") << "a password is taken as it is";
    EXPECT_EQ(plan.rows[2].line, 5);
    EXPECT_EQ(plan.rows[2].change.address, Dotted("10.1.0.22"));
    EXPECT_EQ(plan.rows[2].password, "two\nlines");

    // The last row has no line end and must still be read. Without a password column the password
    // is absent, which differs from the empty string that the first plan's first row gives.
    auto plain = ParsePlan("mac,mode,address,mask\n02:5A:00:00:00:01,dhcp,,", QStringLiteral("p.csv"));
    ASSERT_TRUE(std::holds_alternative<AddressPlan>(plain));
    EXPECT_FALSE(std::get<AddressPlan>(plain).hasPasswords);
    EXPECT_FALSE(std::get<AddressPlan>(plain).rows[0].password.has_value());
}

TEST(AddressPlan, AnyFaultRefusesTheWholePlan)
{
    const QByteArray header = "mac,mode,address,mask,password\n";
    struct Case {
        const char* why;
        QByteArray text;
        QString error;
    } cases[] = {
        {"empty file", "", "p.csv is empty: a plan needs its header"},
        {"header only", header, "p.csv has no rows: nothing to do"},
        {"another header", "mac,ip,mask\n02:5A:00:00:00:01,1.2.3.4,255.0.0.0\n",
         "p.csv line 1: the header must be mac,mode,address,mask or mac,mode,address,mask,password"},
        {"a field missing", header + "02:5A:00:00:00:01,dhcp,,\n", "p.csv line 2: 4 fields where the header has 5"},
        {"bad MAC", header + "02:5A:00:00:01,dhcp,,,pw\n", "p.csv line 2: not a MAC address: 02:5A:00:00:01"},
        {"unknown mode", header + "02:5A:00:00:00:01,static,1.2.3.4,255.0.0.0,pw\n",
         "p.csv line 2: the mode is dhcp or fixed"},
        {"dhcp with an address", header + "02:5A:00:00:00:01,dhcp,1.2.3.4,,pw\n",
         "p.csv line 2: dhcp takes no address and no mask"},
        {"address checked first", header + "02:5A:00:00:00:01,fixed,1.2.3,x,pw\n",
         "p.csv line 2: IP address must be dotted quad format: 123.123.123.123"},
        {"then the mask", header + "02:5A:00:00:00:01,fixed,1.2.3.4,,pw\n",
         "p.csv line 2: Subnet mask must be dotted quad format: 255.255.255.0"},
        {"a device twice", header + "02:5A:00:00:00:01,dhcp,,,a\n\n02-5a-00-00-00-01,dhcp,,,b\n",
         "p.csv line 4: 02-5a-00-00-00-01 is on line 2 already"},
        {"unclosed quote", header + "02:5A:00:00:00:01,dhcp,,,\"secret\n",
         "p.csv line 2: a quoted field is not closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const auto parsed = ParsePlan(c.text, QStringLiteral("p.csv"));
        ASSERT_TRUE(std::holds_alternative<PlanError>(parsed));
        EXPECT_EQ(std::get<PlanError>(parsed).text, c.error);
        // Messages may quote a MAC from the file but not a password. The unclosed quote is the
        // case that puts this word in the text, and the check still stands if the expected message
        // is edited.
        EXPECT_FALSE(std::get<PlanError>(parsed).text.contains(QStringLiteral("secret")));
    }
}

// Passwords in a file others can read are refused, as ssh refuses such a
// key; a plan without passwords may be read by anyone.
TEST(AddressPlan, AFileWithPasswordsMustBeTheOwnersAlone)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The checks inside are EXPECT and not ASSERT, because ASSERT returns without a value and this
    // lambda returns the path. Permissions are set after closing, so the umask has no say in the
    // outcome.
    const auto write = [&](const char* name, const QByteArray& text, QFileDevice::Permissions permissions) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        EXPECT_TRUE(f.setPermissions(permissions));
        return path;
    };
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QByteArray withPasswords = "mac,mode,address,mask,password\n02:5A:00:00:00:01,dhcp,,,pw\n";
    const QByteArray without = "mac,mode,address,mask\n02:5A:00:00:00:01,dhcp,,\n";

    EXPECT_TRUE(std::holds_alternative<AddressPlan>(ReadPlan(write("mine.csv", withPasswords, owner))));
    EXPECT_TRUE(std::holds_alternative<AddressPlan>(
        ReadPlan(write("open.csv", without, owner | QFileDevice::ReadGroup | QFileDevice::ReadOther))));
#ifndef _WIN32  // Windows' permission bits say nothing of who may read: the check is left out there
    // Either bit alone is enough for a refusal. The second round rewrites the same file, which the
    // owner may still do.
    for (const auto others : {QFileDevice::ReadGroup, QFileDevice::ReadOther}) {
        const QString path = write("shared.csv", withPasswords, owner | others);
        const auto read = ReadPlan(path);
        ASSERT_TRUE(std::holds_alternative<PlanError>(read));
        // arg() replaces both %1 markers, so the path appears in the reason and in the chmod
        // command.
        EXPECT_EQ(std::get<PlanError>(read).text,
                  QStringLiteral("the plan %1 holds passwords, and others may read it; make it yours alone (chmod 600 "
                                 "%1) and try again")
                      .arg(path));
    }
#endif
    // Only the start of the message is compared; the rest is left open here.
    const auto missing = ReadPlan(dir.filePath(QStringLiteral("none.csv")));
    ASSERT_TRUE(std::holds_alternative<PlanError>(missing));
    EXPECT_TRUE(std::get<PlanError>(missing).text.startsWith(QStringLiteral("the plan ")));
}

// One adapter in use with two addresses, and one that is down. Neither "used" nor the reason is
// set here: the formatter's output must derive them. The second adapter also lacks a link and an
// address, yet the reason shown is "down", so that one comes first. Its description has a comma
// and quotes to try the escaping.
AdapterList TwoAdapters()
{
    AdapterInfo wired;
    wired.name = wired.description = QStringLiteral("eth0");
    wired.hardwareAddress = {0x02, 0x00, 0x5E, 0x00, 0x00, 0x0A};
    wired.isUp = wired.canBroadcast = true;
    // The last value of each address marks it as leased: false prints as fixed, true as dhcp.
    wired.addresses = {{Dotted("198.51.100.10"), Dotted("255.255.255.0"), false},
                       {Dotted("10.0.0.2"), Dotted("255.0.0.0"), true}};
    AdapterInfo down;
    down.name = QStringLiteral("eth1");
    down.description = QStringLiteral("Dock, \"spare\"");
    down.hardwareAddress = {0x02, 0x00, 0x5E, 0x00, 0x00, 0x0B};
    down.canBroadcast = true;
    down.hasLink = false;
    return {wired, down};
}

TEST(FormatAdapters, EachFormat)
{
    // The table has one row per address, so eth0 takes two; an adapter without addresses still
    // gets one row with those cells blank.
    EXPECT_EQ(FormatAdapters(TwoAdapters(), Format::Table).toStdString(),
              "Name  MAC address        IPv4 address   Mask           Origin  Up   Broadcast  Used  Link  Reason\n"
              // The table pads every cell but the last, an empty reason too.
              "eth0  02:00:5E:00:00:0A  198.51.100.10  255.255.255.0  fixed   yes  yes        yes   yes   \n"
              "eth0  02:00:5E:00:00:0A  10.0.0.2       255.0.0.0      dhcp    yes  yes        yes   yes   \n"
              "eth1  02:00:5E:00:00:0B                                        no   yes        no    no    down\n");
    // Same rows as the table, but with true and false for scripts where the table says yes and no.
    // The description is in neither; only JSON carries it.
    EXPECT_EQ(FormatAdapters(TwoAdapters(), Format::Csv).toStdString(),
              "name,mac,address,mask,origin,up,broadcast,used,link,reason\n"
              "eth0,02:00:5E:00:00:0A,198.51.100.10,255.255.255.0,fixed,true,true,true,true,\n"
              "eth0,02:00:5E:00:00:0A,10.0.0.2,255.0.0.0,dhcp,true,true,true,true,\n"
              "eth1,02:00:5E:00:00:0B,,,,false,true,false,false,down\n");
    QJsonParseError error{};
    const QJsonArray json =
        QJsonDocument::fromJson(FormatAdapters(TwoAdapters(), Format::Json).toUtf8(), &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    // JSON nests the addresses, so there is one object per adapter: two here, against three rows
    // in the table and CSV.
    ASSERT_EQ(json.size(), 2);
    EXPECT_EQ(json[0].toObject(),
              (QJsonObject{{"name", "eth0"},
                           {"description", "eth0"},
                           {"mac", "02:00:5E:00:00:0A"},
                           {"up", true},
                           {"broadcast", true},
                           {"used", true},
                           {"addresses", QJsonArray{QJsonObject{{"address", "198.51.100.10"},
                                                                {"mask", "255.255.255.0"},
                                                                {"dhcp", false}},
                                                    QJsonObject{{"address", "10.0.0.2"},
                                                                {"mask", "255.0.0.0"},
                                                                {"dhcp", true}}}},
                           {"link", true},
                           {"reason", ""}}));
    EXPECT_EQ(json[1].toObject().value("description").toString(), "Dock, \"spare\"");
    EXPECT_EQ(json[1].toObject().value("link"), false);
    EXPECT_EQ(json[1].toObject().value("reason"), "down");
    EXPECT_EQ(json[1].toObject().value("addresses").toArray().size(), 0);
    EXPECT_EQ(FormatAdapters({}, Format::Json), "[]\n");

    // JSON Lines: the array's objects, one adapter a line.
    const QStringList lines = FormatAdapters(TwoAdapters(), Format::JsonLines).split('\n');
    // Each object ends with a newline, so splitting leaves a third, empty piece.
    ASSERT_EQ(lines.size(), 3) << "two lines, the last one ended";
    EXPECT_EQ(lines[2], "");
    for (qsizetype i = 0; i < 2; ++i) {
        const QJsonObject line = QJsonDocument::fromJson(lines[i].toUtf8(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << lines[i].toStdString();
        EXPECT_EQ(line, json[i].toObject());
    }
    // No adapters means no output at all, where the JSON format still prints an empty array.
    EXPECT_EQ(FormatAdapters({}, Format::JsonLines), "");
}

// Why an adapter is not used, in the words `adapters`, --interface and a
// failed send share.
TEST(FormatAdapters, ReasonsAndFailedSends)
{
    // No hardware address is set, and the MAC column comes out empty. The adapter is up and can
    // broadcast, so its only address being a duplicate is what keeps it from use.
    AdapterInfo clash;
    clash.name = QStringLiteral("Ethernet 2");
    clash.isUp = clash.canBroadcast = true;
    clash.addresses = {{Dotted("198.51.100.10"), Dotted("255.255.255.0"), false, AddressState::Duplicate}};
    // The copy loses both broadcast and its addresses, and the reason given is the missing
    // broadcast: that is checked before the addresses.
    AdapterInfo tunnel = clash;
    tunnel.name = QStringLiteral("tun0");
    tunnel.canBroadcast = false;
    tunnel.addresses.clear();
    EXPECT_EQ(FormatAdapters({clash, tunnel}, Format::Csv).toStdString(),
              "name,mac,address,mask,origin,up,broadcast,used,link,reason\n"
              "Ethernet 2,,198.51.100.10,255.255.255.0,fixed,true,true,false,true,address in conflict\n"
              "tun0,,,,,true,false,false,true,cannot broadcast\n");
    // A known reason is put in the shared words; without one the system's own text is used, and
    // without either a fixed sentence. The last name holds an escape and a bell character, which
    // must come out as visible \x1B and \x07 so that an adapter's name cannot control the
    // terminal.
    struct Case {
        AdapterSendFault fault;
        const char* line;
    } cases[] = {
        {{"Ethernet 2", UnusedReason::NoAddress, {}}, "adapter Ethernet 2 could not send: no IPv4 address"},
        {{"eth0", std::nullopt, "Network unreachable"}, "adapter eth0 could not send: Network unreachable"},
        {{"eth0", std::nullopt, {}}, "adapter eth0 could not send: the system gave no reason"},
        {{"ev\x1b]0;t\x07il", UnusedReason::Down, {}}, "adapter ev\\x1B]0;t\\x07il could not send: down"},
    };
    for (const auto& c : cases) EXPECT_EQ(SendFaultLine(c.fault).toStdString(), c.line);
}

TEST(FormatPlanResults, EachFormat)
{
    // The three texts are the address asked for, the one before and the one now. The outcome takes
    // a value of either enum: how the check of a change ended, or why the row stopped.
    const std::vector<PlanResult> results{
        {"02:5A:00:00:00:01", AddressMode::Fixed, "10.1.0.20", "203.0.113.5", "10.1.0.20", ChangeCheck::Result::Done},
        {"02:5A:00:00:00:02", AddressMode::Dhcp, "", "", "", PlanRowStop::NotFound},
    };
    EXPECT_EQ(FormatPlanResults(results, Format::Table).toStdString(),
              "MAC address        Mode   Asked for  Before       Now        Result\n"
              "02:5A:00:00:00:01  fixed  10.1.0.20  203.0.113.5  10.1.0.20  done\n"
              "02:5A:00:00:00:02  dhcp                                      not-found\n");
    EXPECT_EQ(FormatPlanResults(results, Format::Csv).toStdString(),
              "mac,mode,requested,previous,address,result\n"
              "02:5A:00:00:00:01,fixed,10.1.0.20,203.0.113.5,10.1.0.20,done\n"
              "02:5A:00:00:00:02,dhcp,,,,not-found\n");
    const QJsonArray json = QJsonDocument::fromJson(FormatPlanResults(results, Format::Json).toUtf8()).array();
    ASSERT_EQ(json.size(), 2);
    EXPECT_EQ(json[1].toObject(), (QJsonObject{{"mac", "02:5A:00:00:00:02"},
                                               {"mode", "dhcp"},
                                               {"requested", ""},
                                               {"previous", ""},
                                               {"address", ""},
                                               {"result", "not-found"}}));
    // Skipping empty parts drops the piece after the final newline, so two results give exactly
    // two lines.
    const QStringList lines = FormatPlanResults(results, Format::JsonLines).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    for (qsizetype i = 0; i < 2; ++i) EXPECT_EQ(QJsonDocument::fromJson(lines[i].toUtf8()).object(), json[i].toObject());
}

// Scripts read the result column and the exit code: each outcome keeps its
// word, and only a device that shows the change counts as a success.
TEST(FormatPlanResults, EveryOutcomeHasItsWordAndVerdict)
{
    using Result = ChangeCheck::Result;
    // The list is kept by hand, and nothing here fails when an enum gains a value: a new outcome
    // needs its own row. Unchanged counts as a success beside Done, while NotConfirmed and
    // NoAnswer do not.
    const struct {
        PlanOutcome outcome;
        const char* word;
        bool succeeded;
    } cases[] = {
        {Result::Done, "done", true},
        {Result::Unchanged, "unchanged", true},
        {Result::NoAddress, "no-address", false},
        {Result::NotConfirmed, "not-confirmed", false},
        {Result::NoAnswer, "no-answer", false},
        {PlanRowStop::NotFound, "not-found", false},
        {PlanRowStop::WrongPassword, "wrong-password", false},
        {PlanRowStop::DuplicateMac, "duplicate-mac", false},
        {PlanRowStop::AddressInUse, "address-in-use", false},
        {PlanRowStop::NotSent, "not-sent", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        // Everything but the outcome is fixed, so the expected CSV differs between cases only in
        // its last word.
        const PlanResult row{"02:5A:00:00:00:01", AddressMode::Dhcp, "", "", "", c.outcome};
        EXPECT_EQ(FormatPlanResults({row}, Format::Csv).toStdString(),
                  std::string("mac,mode,requested,previous,address,result\n02:5A:00:00:00:01,dhcp,,,,") + c.word + "\n");
        EXPECT_EQ(Succeeded(c.outcome), c.succeeded);
    }
}

}  // namespace
}  // namespace vantor::cli
