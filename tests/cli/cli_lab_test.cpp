// SPDX-License-Identifier: Apache-2.0
// vantor-cli as a user runs it, in the lab's PC namespace, against vantor-sim
// in the device namespaces: the program's own exit codes, standard output and
// standard error, and the sim's request log for what reached the devices.
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include "lab/lab_fixture.h"
#include "support/wait.h"

namespace vantor::cli {
namespace {

// What one emulated device is set up with and what the program must then print about it, so that
// each value is written once.
struct Emulated {
    const char* mac;
    const char* ip;
    const char* name;
    const char* firmware;
    const char* serial;
    const char* password;
    QJsonObject more;
};

// One device per behaviour, so the tests can run in any order: only set-ip
// changes a device, and each set-ip test has a device of its own.
const std::vector<Emulated>& Fleet()
{
    // The values are chosen for the checks below. "Yard, "north"" needs CSV quoting, two devices
    // have addresses outside the 203.0.113 network and must be found all the same, and each
    // password is a text that occurs in no other field, as TearDown searches the output for it.
    static const std::vector<Emulated> fleet{
        {"02:00:5E:10:00:01", "203.0.113.10", "Dock 4", "2.4.1", "QX-000123", "dock-Secret-1",
         {{"link", QJsonObject{{"ready", true},
                               {"firstText", "inet addr:203.0.113.10  Bcast:203.0.113.255  Mask:255.255.255.0"},
                               {"counters", QJsonArray{1200, 0, 3, 0, 0, 980, 0, 0, 0, 0, 7, 1000}},
                               {"secondText", "RX bytes:494400  TX bytes:380240"}}}}},
        {"02:00:5E:10:00:02", "10.0.0.1", "Yard, \"north\"", "1.0.0", "QX-100002", "yard-Secret-2",
         {{"link", QJsonObject{{"ready", false}}}, {"ping", QJsonObject{{"message", "Host unreachable"}}}}},
        {"02:00:5E:10:00:03", "192.168.1.250", "Mute", "1.0.1", "QX-3", "mute-Secret-3", {{"ping", "silent"}}},
        {"02:00:5E:10:00:04", "203.0.113.40", "Mover", "1.0.2", "QX-4", "mover-Secret-4", {}},
        {"02:00:5E:10:00:05", "203.0.113.50", "Leaser", "1.0.3", "QX-5", "leaser-Secret-5", {}},
        {"02:00:5E:10:00:06", "203.0.113.60", "Guarded", "1.0.4", "QX-6", "guarded-Secret-6", {}},
    };
    return fleet;
}

// A function of its own because both fixtures need it: one starts the fleet once for the suite,
// the other inside a case.
QJsonArray FleetJson()
{
    QJsonArray devices;
    for (const Emulated& e : Fleet()) {
        QJsonObject more{{"firmware", e.firmware}, {"serial", e.serial}, {"password", e.password}};
        // Merged last, so a key in a device's extra settings would replace the firmware, serial or
        // password of the same name.
        for (auto it = e.more.begin(); it != e.more.end(); ++it) more.insert(it.key(), it.value());
        devices.append(lab::DeviceJson(e.mac, e.ip, QString::fromUtf8(e.name), more));
    }
    return devices;
}

using Result = lab::RunResult;

// What every CLI lab case shares: the program's runs, and the check that
// none of them showed a password.
template <class Base>
class CliLab : public Base {
protected:
    using Base::Base;

    // No output of any run shows a password, whatever the command did.
    void TearDown() override
    {
        // Runs after each case, even one that an assertion ended early, and looks for every
        // password of the fleet, not just the one the case used. Only runs made through Cli are
        // covered; a QProcess that a case starts itself does not add to seen_.
        for (const Emulated& e : Fleet()) {
            EXPECT_FALSE(seen_.contains(QLatin1String(e.password))) << "the password of " << e.mac << " was shown";
        }
    }

    // Runs the program to its end and keeps both streams for the password check in TearDown, so
    // cases should go through here rather than call RunProgram directly. The input goes to
    // standard input, which is how the cases hand over a password.
    Result Cli(const QStringList& arguments, const QByteArray& input = {})
    {
        // The class is named because the base is a template parameter, and an unqualified
        // RunProgram would not be looked up there.
        Result r = lab::LabFixture::RunProgram(QStringLiteral(VANTOR_CLI_PATH), arguments, input);
        seen_ += r.out + r.err;
        return r;
    }

    // Records a parse error without stopping the case. The document is then null, so its object or
    // array is empty and the caller's comparisons fail as well.
    static QJsonDocument Json(const Result& r)
    {
        QJsonParseError error{};
        auto doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
        return doc;
    }

    // Output of all runs in the current case; it starts empty each time, as GoogleTest makes a new
    // fixture object per test.
    QString seen_;
};

// The whole fleet on the one device namespace, started once for every case.
class CliInLab : public CliLab<lab::SharedSimFixture> {
protected:
    CliInLab() : CliLab(lab::OneDevice) {}
    // The emulator and its request log outlive a single case, and so does an address that set-ip
    // has changed. A case that counts requests must use a device nobody else asks, or compare with
    // a count taken beforehand.
    static void SetUpTestSuite() { StartSharedSim(FleetJson()); }
    static void TearDownTestSuite() { StopSharedSim(); }

    // What the fleet's emulator logged of one kind of request to one device.
    static std::vector<QJsonObject> Requests(const QString& kind, const QString& destination)
    {
        return SharedRequests(kind, destination);
    }
};

// The fleet on the first segment, one more device on the second.
class CliOnTwoSegments : public CliLab<lab::LabFixture> {
protected:
    // Nothing is started here: each case starts its own emulators with StartSim and reads their
    // logs by the index of the namespace.
    CliOnTwoSegments() : CliLab(lab::TwoSegments) {}
};

TEST_F(CliInLab, ScanListsEveryDeviceFieldByField)
{
    const Result r = Cli({"scan", "--format", "json"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonArray listed = Json(r).array();
    ASSERT_EQ(listed.size(), static_cast<qsizetype>(Fleet().size())) << r.out.toStdString();
    for (const Emulated& e : Fleet()) {
        SCOPED_TRACE(e.mac);
        // The listing has no promised order, so rows are found by MAC and counted. A missing
        // device never reaches the field checks and shows only as a count of 0.
        int rows = 0;
        for (const QJsonValue& v : listed) {
            const QJsonObject d = v.toObject();
            if (d.value("mac").toString() != QLatin1String(e.mac)) continue;
            ++rows;
            // QJsonObject returns its keys sorted, so the list is alphabetical and does not show
            // the order in the output. Comparing all of them also catches an extra field.
            EXPECT_EQ(d.keys(), (QStringList{"firmware", "ip", "mac", "name", "serial"}));
            EXPECT_EQ(d.value("ip").toString(), QLatin1String(e.ip));
            EXPECT_EQ(d.value("name").toString(), QString::fromUtf8(e.name));
            EXPECT_EQ(d.value("firmware").toString(), QLatin1String(e.firmware));
            EXPECT_EQ(d.value("serial").toString(), QLatin1String(e.serial));
        }
        EXPECT_EQ(rows, 1) << "each device once";
    }
    // The notice about two devices with one MAC goes to standard error, so an empty stream also
    // says that no such clash was seen.
    EXPECT_EQ(r.err, "");
}

TEST_F(CliInLab, ScanTableAndCsv)
{
    const Result table = Cli({"scan", "--timeout", "1.5"});
    ASSERT_EQ(table.code, 0) << table.err.toStdString();
    const QStringList rows = table.out.split('\n', Qt::SkipEmptyParts);
    // One header row and the six devices make 7.
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(Fleet().size() + 1));
    EXPECT_TRUE(rows[0].startsWith("IP address  ")) << rows[0].toStdString();
    // The column widths depend on the longest entries, so any number of spaces is accepted between
    // them. The line end pins the serial as the last column.
    EXPECT_TRUE(table.out.contains(QRegularExpression("203\\.0\\.113\\.10 +Dock 4 +02:00:5E:10:00:01 +2\\.4\\.1 +QX-000123\n")))
        << table.out.toStdString();

    const Result csv = Cli({"scan", "--timeout", "1.5", "--format", "csv"});
    ASSERT_EQ(csv.code, 0);
    EXPECT_TRUE(csv.out.startsWith("ip,name,mac,firmware,serial\n"));
    // The comma forces quotes around the cell and each quote inside is doubled, so Yard, "north"
    // becomes "Yard, ""north""" in the output.
    EXPECT_TRUE(csv.out.contains("10.0.0.1,\"Yard, \"\"north\"\"\",02:00:5E:10:00:02,1.0.0,QX-100002\n"))
        << csv.out.toStdString();
}

TEST_F(CliInLab, Version)
{
    // The MAC is given in lower case with dashes, and the output below shows it in upper case with
    // colons.
    const Result table = Cli({"version", "02-00-5e-10-00-01"});
    ASSERT_EQ(table.code, 0) << table.err.toStdString();
    // The values line up in column 25: the longest label has 22 characters and two spaces follow
    // it, and the shorter ones are padded to match.
    EXPECT_EQ(table.out,
              "Firmware version        2.4.1\n"
              "Internal serial number  QX-000123\n"
              "MAC address             02:00:5E:10:00:01\n");

    const Result json = Cli({"version", "02:00:5E:10:00:02", "--format", "json"});
    ASSERT_EQ(json.code, 0);
    // Comparing whole objects ignores the order of the keys but fails on a missing or an
    // additional one.
    EXPECT_EQ(Json(json).object(),
              (QJsonObject{{"mac", "02:00:5E:10:00:02"}, {"firmware", "1.0.0"}, {"serial", "QX-100002"}}));
}

TEST_F(CliInLab, PingReachesTheDeviceAndPrintsItsAnswer)
{
    const Result counted = Cli({"ping", "02:00:5E:10:00:01", "198.51.100.10", "--count", "4", "--size", "64"});
    ASSERT_EQ(counted.code, 0) << counted.err.toStdString();
    EXPECT_EQ(counted.out, "4 packets received\n");
    const auto pings = Requests("ping", "02:00:5E:10:00:01");
    // The four pings travel as a count inside a single request. The exact number holds because no
    // other case gets a ping through to this device.
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_EQ(pings[0].value("target").toString(), "198.51.100.10");
    EXPECT_EQ(pings[0].value("count").toInt(), 4);
    EXPECT_EQ(pings[0].value("pingSize").toInt(), 64);

    // Without --count and --size the output shows the defaults, 1 and 32. The device's own words
    // become the status, and even "Host unreachable" ends with 0, because the device did answer.
    const Result message = Cli({"ping", "02:00:5E:10:00:02", "10.0.0.99", "--format", "json"});
    ASSERT_EQ(message.code, 0) << message.err.toStdString();
    EXPECT_EQ(Json(message).object(), (QJsonObject{{"mac", "02:00:5E:10:00:02"},
                                                   {"target", "10.0.0.99"},
                                                   {"count", 1},
                                                   {"size", 32},
                                                   {"status", "Host unreachable"}}));
}

TEST_F(CliInLab, LinkReadyAndFailing)
{
    const Result ready = Cli({"link", "02:00:5E:10:00:01", "--format", "json"});
    ASSERT_EQ(ready.code, 0) << ready.err.toStdString();
    const QJsonObject r = Json(ready).object();
    EXPECT_EQ(r.value("status").toString(), "wireless connection is ready");
    EXPECT_EQ(r.value("ready"), QJsonValue(true));
    // The twelve counters fill the lines in their order: 1200, 0, 3, 0, 0 for received packets,
    // 980, 0, 0, 0, 0 for sent ones, then 7 collisions and a queue length of 1000. The two
    // configured texts stand before and after them.
    EXPECT_EQ(r.value("report").toString(),
              "Link encap:Ethernet  HWaddr 02:00:5E:10:00:01\n"
              "inet addr:203.0.113.10  Bcast:203.0.113.255  Mask:255.255.255.0\n"
              "RX packets:1200 errors:0 dropped:3 overruns:0 frame:0\n"
              "TX packets:980 errors:0 dropped:0 overruns:0 carrier:0\n"
              "collisions:7 txqueuelen:1000\n"
              "RX bytes:494400  TX bytes:380240");

    const Result table = Cli({"link", "02:00:5E:10:00:01"});
    ASSERT_EQ(table.code, 0);
    // The table has the status on a line of its own, followed by the same report as in JSON.
    EXPECT_TRUE(table.out.startsWith("wireless connection is ready\nLink encap:Ethernet  HWaddr 02:00:5E:10:00:01\n"))
        << table.out.toStdString();

    // This device is set up with nothing but ready set to false, so the report is empty while its
    // key is still present.
    const Result fails = Cli({"link", "02:00:5E:10:00:02", "--format", "json"});
    ASSERT_EQ(fails.code, 0) << "a failing link is an answer";
    EXPECT_EQ(Json(fails).object(), (QJsonObject{{"mac", "02:00:5E:10:00:02"},
                                                {"status", "wireless connection fails"},
                                                {"ready", false},
                                                {"report", ""}}));
}

TEST_F(CliInLab, DeviceThatNeverAnswersIsExitFourAfterTheTimeout)
{
    QElapsedTimer clock;
    clock.start();
    // The measured time also includes starting the program and finding the device, so it can serve
    // only as a lower bound.
    const Result r = Cli({"ping", "02:00:5E:10:00:03", "10.0.0.1", "--timeout", "1.5"});
    EXPECT_EQ(r.code, 4);
    EXPECT_GE(clock.elapsed(), 1500) << "it waited the whole timeout";
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "vantor-cli: 02:00:5E:10:00:03 did not answer the ping test within 1.5 s\n");
    // Exactly one also shows that the program did not repeat the request while it waited.
    EXPECT_EQ(Requests("ping", "02:00:5E:10:00:03").size(), 1u) << "the request did reach the device";
}

TEST_F(CliInLab, UnknownMacIsExitThree)
{
    // For version, --timeout limits the scan itself, as the message shows; link has a separate
    // --scan-timeout for that step.
    const Result r = Cli({"version", "02:00:5E:99:99:99", "--timeout", "1"});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "vantor-cli: no device with MAC 02:00:5E:99:99:99 answered the scan within 1 s\n");
    const Result link = Cli({"link", "02:00:5E:99:99:99", "--scan-timeout", "1"});
    EXPECT_EQ(link.code, 3);
    EXPECT_TRUE(Requests("link-test", "02:00:5E:99:99:99").empty()) << "nothing is asked of a device not found";
}

TEST_F(CliInLab, WrongPasswordSendsNothing)
{
    const QString mac = QStringLiteral("02:00:5E:10:00:06");
    // The password on standard input differs from the device's guarded-Secret-6 in the case of one
    // letter, so the case also proves that the comparison is case-sensitive.
    const Result r = Cli({"set-ip", mac, "--address", "203.0.113.66", "--mask", "255.255.255.0", "--password-stdin",
                          "--scan-timeout", "1"},
                         "guarded-secret-6\n");
    EXPECT_EQ(r.code, 5);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "vantor-cli: The Password is incorrect.\n");

    // The sim takes datagrams in the order they come: once it has logged a
    // request sent after the wrong attempt, a set-address sent during it
    // would be in the log too.
    ASSERT_EQ(Cli({"link", mac}).code, 0);
    // The log is polled, since the entry may appear only after the program has ended.
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return !Requests("link-test", mac).empty(); }, 10000));
    EXPECT_TRUE(Requests("set-address", mac).empty());

    // A second look from the other side: the address is what the device itself now reports, not
    // what the log says.
    const Result scan = Cli({"scan", "--format", "json", "--timeout", "1.5"});
    for (const QJsonValue& v : Json(scan).array()) {
        if (v.toObject().value("mac").toString() != mac) continue;
        EXPECT_EQ(v.toObject().value("ip").toString(), "203.0.113.60") << "the device kept its address";
    }
}

TEST_F(CliInLab, RightPasswordMovesTheDeviceAndTheCliConfirmsIt)
{
    const QString mac = QStringLiteral("02:00:5E:10:00:04");
    const Result r = Cli({"set-ip", mac, "--address", "203.0.113.77", "--mask", "255.255.255.0", "--password-stdin",
                          "--scan-timeout", "1", "--format", "json"},
                         "mover-Secret-4\n");
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    // The previous address is the one the fleet was started with, and "changed" must be a real
    // boolean, not a text.
    EXPECT_EQ(Json(r).object(), (QJsonObject{{"mac", mac},
                                             {"mode", "fixed"},
                                             {"address", "203.0.113.77"},
                                             {"previous", "203.0.113.40"},
                                             {"changed", true}}));

    const auto sets = Requests("set-address", mac);
    // Repeating a set-address could reach a device that has already moved, so the count is exact.
    // It holds because this device is used by no other set-ip case.
    ASSERT_EQ(sets.size(), 1u) << "the request is sent once";
    EXPECT_EQ(sets[0].value("mode").toString(), "fixed");
    EXPECT_EQ(sets[0].value("address").toString(), "203.0.113.77");
    EXPECT_EQ(sets[0].value("mask").toString(), "255.255.255.0");

    const Result scan = Cli({"scan", "--format", "json", "--timeout", "1.5"});
    // The loop compares only if the MAC turns up, so without this flag a device lost after the
    // move would pass unnoticed.
    bool listed = false;
    for (const QJsonValue& v : Json(scan).array()) {
        if (v.toObject().value("mac").toString() != mac) continue;
        listed = true;
        EXPECT_EQ(v.toObject().value("ip").toString(), "203.0.113.77");
    }
    EXPECT_TRUE(listed);
}

TEST_F(CliInLab, DhcpIsConfirmedByTheAddressTheDeviceReports)
{
    const QString mac = QStringLiteral("02:00:5E:10:00:05");
    const Result r = Cli({"set-ip", mac, "--dhcp", "--password-stdin", "--scan-timeout", "1"}, "leaser-Secret-5\n");
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const auto sets = Requests("set-address", mac);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].value("mode").toString(), "dhcp");
    // The emulator picks the leased address, so the expected one is read from its log, where
    // "applied" records what the device took on.
    const QString leased = sets[0].value("applied").toObject().value("address").toString();
    // An empty address would make the comparison below meaningless, so the case stops here and
    // prints the log entry.
    ASSERT_FALSE(leased.isEmpty()) << QJsonDocument(sets[0]).toJson().toStdString();
    EXPECT_EQ(r.out, QStringLiteral("%1 now answers at %2, obtained by DHCP.\n").arg(mac, leased));
}

// The user's own watch holds the reply port: another command ends with 1
// and names it as the holder, by its command on Linux and by its program
// file on Windows.
TEST_F(CliInLab, AWatchHoldingThePortIsNamedByTheNextCommand)
{
    QProcess watch;
    // Earlier cases have left scans in the shared log, so only an increase over this count can
    // come from the watch.
    const std::size_t before = SharedRequests("scan").size();
    watch.start(QStringLiteral(VANTOR_CLI_PATH), {"watch", "--interval", "1"});
    ASSERT_TRUE(watch.waitForStarted(10000));
    // Its first scan request reached the device: the port is held by then.
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return SharedRequests("scan").size() > before; }, 30000));
    // The result is kept and judged only after the watch has ended, so a failed check here leaves
    // no process behind that holds the port.
    const Result scan = Cli({"scan", "--timeout", "1"});
    // Ended as a user ends it, so that the program goes with whatever
    // stands in for it (Wine's runner) and its port is free for the next case.
    watch.terminate();
    ASSERT_TRUE(watch.waitForFinished(20000));
    EXPECT_EQ(scan.code, 1);
    // The process number changes from run to run, so the pattern accepts any digits: "held by
    // vantor-cli watch (process 4711)" matches, and so does the form with vantor-cli.exe. The
    // anchor allows nothing before the message.
    EXPECT_TRUE(scan.err.contains(QRegularExpression(
        "^vantor-cli: UDP port 50000 is held by vantor-cli(\\.exe| watch) \\(process \\d+\\)")))
        << scan.err.toStdString();
}

TEST_F(CliInLab, InvalidInputIsExitTwoAndSendsNothing)
{
    const QString dock = QStringLiteral("02:00:5E:10:00:01");
    // Scans are logged under the broadcast address rather than under a device's MAC. Both counts
    // are taken first because other cases scan and ping this device too.
    const std::size_t scansBefore = Requests("scan", "FF:FF:FF:FF:FF:FF").size();
    const std::size_t pingsBefore = Requests("ping", dock).size();
    struct Case {
        QStringList arguments;
        QString err;
    };
    // Each entry fails at a different check: a multicast target, a size one above the limit of
    // 200, a mask of three parts and a MAC of five pairs. The second also has a count of 0, and
    // the expected text shows that the size is the one reported.
    const std::vector<Case> cases{
        {{"ping", "02:00:5E:10:00:01", "224.0.0.1"}, "vantor-cli: Incorrect IP Address\n"},
        {{"ping", "02:00:5E:10:00:01", "10.0.0.1", "--size", "201", "--count", "0"},
         "vantor-cli: The ping size must be between 1 to 200\n"},
        {{"set-ip", "02:00:5E:10:00:01", "--address", "203.0.113.5", "--mask", "255.255.255"},
         "vantor-cli: Subnet mask must be dotted quad format: 255.255.255.0\n"},
        {{"version", "02:00:5E:10:00"},
         "vantor-cli: not a MAC address: 02:00:5E:10:00\nA MAC is six hexadecimal pairs separated by colons or by "
         "dashes, in any\ncase: 02:00:5E:10:00:01 or 02-00-5e-10-00-01.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Result r = Cli(c.arguments);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    // Sent after the rejected commands, so logged after anything they sent.
    ASSERT_EQ(Cli({"version", dock}).code, 0);
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return Requests("scan", "FF:FF:FF:FF:FF:FF").size() > scansBefore; }, 10000));
    // Compared with the earlier count rather than with zero, since the ping case may already have
    // reached this device. No case sends it a set-address, so that log must simply be empty.
    EXPECT_EQ(Requests("ping", dock).size(), pingsBefore);
    EXPECT_TRUE(Requests("set-address", dock).empty());
}

// With two adapters the scan reaches the devices on both segments.
TEST_F(CliOnTwoSegments, ScanReachesEverySegment)
{
    // Checks the lab before the program: with both devices on one segment the case would pass
    // without a second adapter being used.
    ASSERT_EQ(lab_.devices[1].segment, 2);
    ASSERT_NE(StartSim(0, FleetJson()), nullptr);
    ASSERT_NE(StartSim(1, {lab::DeviceJson("02:00:5E:20:00:01", "192.0.2.77", "Far")}), nullptr);
    const Result r = Cli({"scan", "--format", "json", "--timeout", "1.5"});
    ASSERT_EQ(r.code, 0);
    // One MAC from each segment is enough here; the complete listing is checked field by field on
    // the single segment.
    QStringList macs;
    for (const QJsonValue& v : Json(r).array()) macs << v.toObject().value("mac").toString();
    EXPECT_TRUE(macs.contains("02:00:5E:20:00:01")) << r.out.toStdString();
    EXPECT_TRUE(macs.contains("02:00:5E:10:00:01")) << r.out.toStdString();
}

// A cloned configuration: one MAC answers from both segments, at two
// addresses. scan lists it once and names both, watch tells of it once and
// reports no change back and forth, and set-ip sends nothing.
TEST_F(CliOnTwoSegments, TwoDevicesWithOneMacAreNamedAndNotReaddressed)
{
    const QString mac = QStringLiteral("02:00:5E:30:00:01");
    // DeviceJson is called without a serial or password, and its defaults follow the name: the
    // texts below expect "SN-Clone A" as the serial and give "pw-Clone A" as the password.
    ASSERT_NE(StartSim(0, {lab::DeviceJson(mac, "203.0.113.31", "Clone A")}), nullptr);
    ASSERT_NE(StartSim(1, {lab::DeviceJson(mac, "192.0.2.31", "Clone B")}), nullptr);

    const Result scan = Cli({"scan", "--format", "json", "--timeout", "1.5"});
    ASSERT_EQ(scan.code, 0);
    EXPECT_EQ(Json(scan).array().size(), 1) << "the MAC is listed once";
    // The notice is on standard error, so the JSON on standard output stays parseable. Name,
    // address and serial are given for both, as the MAC cannot tell them apart.
    for (const char* said : {"vantor-cli: 2 devices answer as 02:00:5E:30:00:01: ",
                             "Clone A at 203.0.113.31 (serial SN-Clone A)", "Clone B at 192.0.2.31 (serial SN-Clone B)"}) {
        EXPECT_TRUE(scan.err.contains(QLatin1String(said))) << said << "\n" << scan.err.toStdString();
    }

    // The password is the right one for Clone A, so the refusal comes from the shared MAC and not
    // from the password, which would end with 5.
    const Result set = Cli({"set-ip", mac, "--dhcp", "--password-stdin", "--scan-timeout", "1"}, "pw-Clone A\n");
    EXPECT_EQ(set.code, 2);
    EXPECT_TRUE(set.err.endsWith("; a request to this MAC reaches every one of them, so nothing was sent\n"))
        << set.err.toStdString();

    QProcess watch;
    watch.start(QStringLiteral(VANTOR_CLI_PATH), {"watch", "--interval", "1", "--format", "jsonl"});
    ASSERT_TRUE(watch.waitForStarted(10000));
    // Four rounds of scans, counted by what reached the first emulator.
    const std::size_t before = Requests(0, "scan").size();
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return Requests(0, "scan").size() >= before + 8; }, 30000));
    // Ended as a user ends it, so that the program goes with whatever
    // stands in for it (Wine's runner) and its port is free for the next case.
    watch.terminate();
    ASSERT_TRUE(watch.waitForFinished(20000));
    QStringList events;
    for (const QByteArray& line : watch.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty()) events << QJsonDocument::fromJson(line).object().value("event").toString();
    }
    // The full list matters: taking the two answers for one device would add a "changed" event
    // each time the address alternated, and repeating the clash every round would add more as
    // well.
    EXPECT_EQ(events, (QStringList{"appeared", "clash"}));

    // Both logs are read, because a request sent to this MAC would reach the emulators on both
    // segments.
    EXPECT_TRUE(Requests(0, "set-address").empty());
    EXPECT_TRUE(Requests(1, "set-address").empty());
}

// A new address the PC or a listed device holds is named, and sent only
// with --force.
TEST_F(CliOnTwoSegments, AnAddressInUseIsNamedAndSentOnlyWithForce)
{
    const QString mover = QStringLiteral("02:00:5E:30:00:02");
    ASSERT_NE(StartSim(0, {lab::DeviceJson(mover, "203.0.113.32", "Mover"),
                           lab::DeviceJson("02:00:5E:30:00:03", "203.0.113.33", "Holder")}),
              nullptr);
    // The PC's end of the segment the first emulator is on. Its address and interface name come
    // from the lab, so the expected message holds whatever the lab assigned.
    const lab::Endpoint& pc = lab_.AdapterFor(lab_.devices[0]);
    // Each entry pairs an address already in use with the middle part of the message that must
    // name its holder: once the PC itself, once another device found by the scan.
    const struct {
        QString address;
        QString holder;
    } cases[] = {
        {pc.address, pc.address + " is this PC's address on " + pc.interfaceName},
        {"203.0.113.33", "Holder 02:00:5E:30:00:03 answers at 203.0.113.33"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        const Result r = Cli({"set-ip", mover, "--address", c.address, "--mask", "255.255.255.0", "--password-stdin",
                              "--scan-timeout", "1"},
                             "pw-Mover\n");
        // The password is correct in both runs, so the refusal is due to the address alone.
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err, "vantor-cli: " + c.holder + "; nothing was sent (--force sends it all the same)\n");
    }
    const Result forced = Cli({"set-ip", mover, "--address", "203.0.113.33", "--mask", "255.255.255.0",
                               "--password-stdin", "--scan-timeout", "1", "--force"},
                              "pw-Mover\n");
    EXPECT_EQ(forced.code, 0) << forced.err.toStdString();
    EXPECT_EQ(forced.err, "vantor-cli: Holder 02:00:5E:30:00:03 answers at 203.0.113.33; sent all the same (--force)\n");
    // Counted over all three runs of this case, which has its emulators to itself, so neither
    // refused run can have sent anything.
    EXPECT_EQ(Requests(0, "set-address", mover).size(), 1u) << "only the forced one was sent";
}

}  // namespace
}  // namespace vantor::cli
