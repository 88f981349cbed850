// SPDX-License-Identifier: Apache-2.0
// What real PCs do to a scan's answers, reproduced in the lab one condition
// at a time (lab.sh condition), and what vantor-cli says of each: the main
// finding on standard error after a short scan, and doctor's report. One lab
// per shape; every row sets its condition and takes it away again, so the
// rows after it find the lab as it was. A healthy lab, and a scan of the
// segment a condition does not touch, give no finding.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

#include "lab/lab_fixture.h"
#include "support/wait.h"

namespace vantor::cli {
namespace {

constexpr quint16 ReplyPort = 50000;

using Result = lab::RunResult;

// One condition and what it must give.
struct Row {
    const char* name;
    QStringList conditions;      // lab.sh's PC conditions, set in this order
    QStringList scan;            // the command whose short result names the finding
    int scanCode = 0;
    int listed = 0;              // devices the scan lists (scan --format json only)
    QString stderrHas;           // a regular expression; empty: standard error stays empty
    QStringList doctor;          // doctor's own options
    QString kind;                // doctor's first finding; empty: none
    QString adapter;
    bool observed = false;       // a counter saw it
};

class DoctorLab : public lab::LabFixture {
protected:
    using LabFixture::LabFixture;

    // Device namespace i plays one device with this MAC.
    void StartDevice(std::size_t i, const QString& mac)
    {
        StartSim(i, {lab::DeviceJson(mac, QStringLiteral("10.9.0.%1").arg(i + 1), "Dev",
                                     {{"firmware", "1.0"}, {"serial", "QX-1"}, {"password", "pw-Secret"}})});
    }

    static Result Cli(const QStringList& arguments) { return RunProgram(QStringLiteral(VANTOR_CLI_PATH), arguments); }

    // Sets the row's conditions, checks the scan and doctor, takes them away.
    void Check(const Row& row, const std::function<QString()>& expectHolder = {})
    {
        SCOPED_TRACE(row.name);
        for (const QString& c : row.conditions) ASSERT_TRUE(PcCondition("on", c)) << c.toStdString();
        const Result scan = Cli(row.scan);
        EXPECT_EQ(scan.code, row.scanCode) << scan.err.toStdString();
        if (row.scan.contains("json") && row.scanCode == 0) {
            EXPECT_EQ(QJsonDocument::fromJson(scan.out.toUtf8()).array().size(), row.listed) << scan.out.toStdString();
        }
        if (row.stderrHas.isEmpty()) {
            EXPECT_EQ(scan.err, "");
        } else {
            EXPECT_TRUE(scan.err.contains(QRegularExpression(row.stderrHas))) << scan.err.toStdString();
            // One or two lines of finding, after what the scan saw.
            EXPECT_LE(scan.err.count('\n'), 3) << scan.err.toStdString();
        }
        if (expectHolder) {
            EXPECT_TRUE(scan.err.contains(expectHolder())) << scan.err.toStdString();
        }

        const Result doctor = Cli(QStringList{"doctor", "--timeout", "1", "--format", "json"} + row.doctor);
        const QJsonObject report = QJsonDocument::fromJson(doctor.out.toUtf8()).object();
        ASSERT_FALSE(report.isEmpty()) << doctor.out.toStdString() << doctor.err.toStdString();
        const QJsonArray findings = report.value("findings").toArray();
        if (row.kind.isEmpty()) {
            EXPECT_EQ(doctor.code, 0) << doctor.out.toStdString();
            EXPECT_TRUE(findings.isEmpty()) << doctor.out.toStdString();
        } else {
            EXPECT_EQ(doctor.code, 8) << doctor.out.toStdString();
            ASSERT_FALSE(findings.isEmpty()) << doctor.out.toStdString();
            const QJsonObject first = findings.first().toObject();
            EXPECT_EQ(first.value("kind").toString(), row.kind) << doctor.out.toStdString();
            EXPECT_EQ(first.value("adapter").toString(), row.adapter);
            EXPECT_EQ(first.value("observed").toBool(), row.observed) << doctor.out.toStdString();
            if (row.observed) {
                EXPECT_GT(first.value("count").toInt(), 0);
            }
            EXPECT_FALSE(first.value("fix").toArray().isEmpty());
            if (expectHolder) {
                EXPECT_TRUE(first.value("summary").toString().contains(expectHolder()));
            }
        }
        for (auto it = row.conditions.rbegin(); it != row.conditions.rend(); ++it) {
            EXPECT_TRUE(PcCondition("off", *it)) << it->toStdString();
        }
    }
};

const char* const DeviceMac1 = "02:00:5E:30:00:01";
const char* const DeviceMac2 = "02:00:5E:30:00:02";

// A PC with one cable to one segment, one device on it in another subnet.
class DoctorOneSegment : public DoctorLab {
protected:
    DoctorOneSegment() : DoctorLab(lab::OneDevice) {}
};

TEST_F(DoctorOneSegment, EachConditionIsNamed)
{
    StartDevice(0, DeviceMac1);
    const QStringList scan{"scan", "--timeout", "1", "--format", "json"};
    const QString noDevice = QStringLiteral("no device answered within 1 s\n");
    const Row rows[] = {
        {"healthy", {}, scan, 0, 1, {}, {}, {}, {}, false},
        {"loose filter, no default route", {"rp-loose"}, scan, 0, 0,
         noDevice + "vantor-cli: the kernel's reverse path filter \\(loose\\) on eth0 dropped \\d+ answers?\nfix: "
                    "sudo sysctl -w net.ipv4.conf.all.rp_filter=0 net.ipv4.conf.eth0.rp_filter=0",
         {}, "reverse-path-filter", "eth0", true},
        {"nftables drops UDP 50000", {"nft-drop"}, scan, 0, 0,
         noDevice + "vantor-cli: the firewall drops answers to UDP port 50000 \\(nft table inet vantorlab, chain "
                    "input\\)\nfix: sudo nft insert rule inet vantorlab input udp dport 50000 accept",
         {}, "firewall-drops", "", true},
        {"stateful default deny", {"nft-stateful"}, scan, 0, 0,
         noDevice + "vantor-cli: the firewall probably drops answers to UDP port 50000", {}, "firewall-probably-drops",
         "", false},
        {"UDP 50000 held by another program", {"port-held"}, scan, 1, 0,
         "^vantor-cli: UDP port 50000 is held by python3 \\(process \\d+\\); end it and try again \\(kill \\d+\\)\n$",
         {}, "port-held", "", false},
        {"the cable without link", {"no-link"}, scan, 0, 0, noDevice + "vantor-cli: eth0 has no link\nfix: ", {},
         "no-link", "eth0", false},
        {"no adapter up", {"adapter-down"}, scan, 0, 0, "vantor-cli: no adapter is up\n", {}, "no-adapter-up", "",
         false},
    };
    for (const Row& row : rows) Check(row);

    // The user's own watch holds the port: named with its command and pid.
    lab::DeviceProcess watch(lab_.pcNetns, QStringLiteral(VANTOR_CLI_PATH), {"watch", "--interval", "1"});
    watch.process().setProcessChannelMode(QProcess::SeparateChannels);
    ASSERT_TRUE(watch.start());
    ASSERT_TRUE(watch.waitForUdpPort(ReplyPort));
    const QString holder = QStringLiteral("vantor-cli watch (process %1)").arg(watch.pid());
    Check({"UDP 50000 held by the user's own watch", {}, scan, 1, 0, "^vantor-cli: UDP port 50000 is held by "
                                                                     "vantor-cli watch",
           {}, "port-held", "", false},
          [&] { return holder; });
    watch.stop();
}

// watch tells a finding when it first applies and again only when it
// changes, however many rounds it lasts; the rounds are counted by the scan
// requests the emulator logs (two a round).
TEST_F(DoctorOneSegment, WatchTellsAFindingOnceAndAgainWhenItChanges)
{
    StartDevice(0, DeviceMac1);
    ASSERT_TRUE(PcCondition("on", "nft-drop"));
    lab::DeviceProcess watch(lab_.pcNetns, QStringLiteral(VANTOR_CLI_PATH), {"watch", "--interval", "1"});
    watch.process().setProcessChannelMode(QProcess::SeparateChannels);
    ASSERT_TRUE(watch.start());
    QByteArray err;
    QByteArray out;
    const auto roundsLater = [&](std::size_t rounds) {
        const std::size_t until = Requests(0, "scan").size() + 2 * rounds;
        return vantor::testing::WaitUntil(
            [&] {
                err += watch.process().readAllStandardError();
                out += watch.process().readAllStandardOutput();
                return Requests(0, "scan").size() >= until;
            },
            30000);
    };
    const QByteArray drops = "vantor-cli: the firewall drops answers to UDP port 50000";
    const QByteArray probably = "vantor-cli: the firewall probably drops answers to UDP port 50000";

    ASSERT_TRUE(roundsLater(4)) << err.toStdString();
    EXPECT_EQ(err.count(drops), 1) << err.toStdString();

    ASSERT_TRUE(PcCondition("off", "nft-drop"));
    ASSERT_TRUE(PcCondition("on", "nft-stateful"));
    ASSERT_TRUE(roundsLater(4)) << err.toStdString();
    EXPECT_EQ(err.count(drops), 1) << err.toStdString();
    EXPECT_EQ(err.count(probably), 1) << "a new finding is told once:\n" << err.toStdString();

    ASSERT_TRUE(PcCondition("off", "nft-stateful"));
    ASSERT_TRUE(vantor::testing::WaitUntil(
        [&] {
            out += watch.process().readAllStandardOutput();
            return out.contains("appeared");
        },
        30000))
        << err.toStdString();
    watch.stop();
}

// Two segments: device 1 on eth0's, device 2 on eth1's, each in a subnet of
// its own; the default route, where a row sets one, leaves through eth1.
class DoctorTwoSegments : public DoctorLab {
protected:
    DoctorTwoSegments() : DoctorLab(lab::TwoSegments) {}
};

TEST_F(DoctorTwoSegments, EachConditionIsNamedAndTheOtherSegmentIsLeftAlone)
{
    StartDevice(0, DeviceMac1);
    StartDevice(1, DeviceMac2);
    const QStringList scan{"scan", "--timeout", "1", "--format", "json"};
    const QStringList eth0{"--interface", "eth0"};
    const QStringList eth1{"--interface", "eth1"};
    const Row rows[] = {
        {"healthy", {}, scan, 0, 2, {}, {}, {}, {}, false},
        {"strict filter with the default route on the other adapter", {"rp-strict", "default-route"}, scan + eth0, 0,
         0,
         "no device answered within 1 s\nvantor-cli: the kernel's reverse path filter \\(strict\\) on eth0 dropped "
         "\\d+ answers?\nfix: sudo sysctl -w net.ipv4.conf.eth0.rp_filter=2 ",
         eth0, "reverse-path-filter", "eth0", true},
        // The route back leaves through eth1: its devices' answers pass.
        {"the same PC scanning the other segment", {"rp-strict", "default-route"}, scan + eth1, 0, 1, {}, eth1, {}, {},
         false},
        {"a device on two segments answering through the adapter left out", {"two-segments"},
         QStringList{"version", DeviceMac2, "--timeout", "1"} + eth0, 3, 0,
         "no device with MAC 02:00:5E:30:00:02 answered the scan within 1 s\nvantor-cli: \\d+ answers? came in through "
         "eth1, which --interface leaves out\nfix: add --interface eth1",
         eth0, "answers-outside-choice", "eth1", true},
        {"another PC scanning the other segment of that device", {"two-segments"}, scan + eth1, 0, 1, {}, eth1, {}, {},
         false},
    };
    for (const Row& row : rows) Check(row);
}

// What `adapters` says of eth0 under each condition, and what a scan on
// every adapter and one on eth0 alone make of it: an adapter without an
// address still carries scans here (the system sends from eth1's), one
// without link is still scanned, one that is down is not used, and a send
// the system refuses is named once however many requests the run sends.
TEST_F(DoctorTwoSegments, WhatEachAdapterCarries)
{
    StartDevice(0, DeviceMac1);
    StartDevice(1, DeviceMac2);
    struct AdapterRow {
        const char* name;
        QStringList conditions;
        bool used;
        bool link;
        QString reason;
        int listed;           // by a scan on every adapter
        QString stderrHas;    // a regular expression for that scan's; empty: nothing
        int eth0Code;         // scan --interface eth0
        int eth0Listed;
        QString eth0Stderr;   // a regular expression; empty: nothing
    };
    // Once, though the scan sends more than one request.
    const QString refused = QStringLiteral("^vantor-cli: adapter eth0 could not send: Operation not permitted\\n");
    const AdapterRow rows[] = {
        {"healthy", {}, true, true, "", 2, {}, 0, 1, {}},
        {"eth0 up without an address", {"no-address"}, true, true, "", 2, {}, 0, 1, {}},
        {"eth0 without link", {"no-link"}, true, false, "", 1, {}, 0, 0,
         "^vantor-cli: no device answered within 1 s\\nvantor-cli: eth0 has no link\\nfix: "},
        {"eth0 down", {"adapter-down"}, false, false, "down", 1, {}, 2, 0,
         "^vantor-cli: --interface: adapter 'eth0' is not used: down; the adapters that can carry a scan: eth1 "},
        {"a send out of eth0 refused", {"nft-refuse-out"}, true, true, "", 1, refused + "$", 0, 0,
         refused + "vantor-cli: no device answered within 1 s\\n$"},
    };
    const QStringList scan{"scan", "--timeout", "1", "--format", "json"};
    for (const AdapterRow& row : rows) {
        SCOPED_TRACE(row.name);
        for (const QString& c : row.conditions) ASSERT_TRUE(PcCondition("on", c)) << c.toStdString();

        const Result adapters = Cli({"adapters", "--format", "json"});
        EXPECT_EQ(adapters.code, 0) << adapters.err.toStdString();
        QJsonObject eth0;
        for (const QJsonValue a : QJsonDocument::fromJson(adapters.out.toUtf8()).array()) {
            if (a.toObject().value("name") == "eth0") eth0 = a.toObject();
        }
        ASSERT_FALSE(eth0.isEmpty()) << adapters.out.toStdString();
        EXPECT_EQ(eth0.value("used").toBool(), row.used) << adapters.out.toStdString();
        EXPECT_EQ(eth0.value("link").toBool(), row.link) << adapters.out.toStdString();
        EXPECT_EQ(eth0.value("reason").toString(), row.reason) << adapters.out.toStdString();

        const Result all = Cli(scan);
        EXPECT_EQ(all.code, 0) << all.err.toStdString();
        EXPECT_EQ(QJsonDocument::fromJson(all.out.toUtf8()).array().size(), row.listed) << all.out.toStdString();
        if (row.stderrHas.isEmpty()) {
            EXPECT_EQ(all.err, "");
        } else {
            EXPECT_TRUE(all.err.contains(QRegularExpression(row.stderrHas))) << all.err.toStdString();
        }

        const Result one = Cli(scan + QStringList{"--interface", "eth0"});
        EXPECT_EQ(one.code, row.eth0Code) << one.err.toStdString();
        if (row.eth0Code == 0) {
            EXPECT_EQ(QJsonDocument::fromJson(one.out.toUtf8()).array().size(), row.eth0Listed)
                << one.out.toStdString();
        }
        if (row.eth0Stderr.isEmpty()) {
            EXPECT_EQ(one.err, "");
        } else {
            EXPECT_TRUE(one.err.contains(QRegularExpression(row.eth0Stderr))) << one.err.toStdString();
        }

        for (auto it = row.conditions.rbegin(); it != row.conditions.rend(); ++it) {
            EXPECT_TRUE(PcCondition("off", *it)) << it->toStdString();
        }
    }
}

}  // namespace
}  // namespace vantor::cli
