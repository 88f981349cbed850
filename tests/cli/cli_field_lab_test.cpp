// SPDX-License-Identifier: Apache-2.0
// vantor-cli in the lab for field work: the adapters it lists and the one it
// is told to use, and a commissioning plan done in one run. The program runs
// in the lab's PC namespace, vantor-sim in the device namespaces.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "lab/lab_fixture.h"
#include "support/wait.h"

namespace vantor::cli {
namespace {

#ifdef VANTOR_CLI_WINDOWS
// vantor-cli.exe under Wine: Windows counts no dropped datagrams, so a scan
// asks once more late on; the lab's adapter names (eth0) are what Windows
// calls the friendly names, its own being ethernet_<n>.
constexpr std::size_t ScanRequests = 3;
const QString LabNameField = QStringLiteral("description");
#else
constexpr std::size_t ScanRequests = 2;
const QString LabNameField = QStringLiteral("name");
#endif

using Result = lab::RunResult;

class FieldLab : public lab::LabFixture {
protected:
    using LabFixture::LabFixture;

    static Result Cli(const QStringList& arguments) { return RunProgram(QStringLiteral(VANTOR_CLI_PATH), arguments); }

    static QStringList Macs(const Result& r)
    {
        QStringList macs;
        for (const QJsonValue& v : QJsonDocument::fromJson(r.out.toUtf8()).array()) {
            macs << v.toObject().value("mac").toString();
        }
        return macs;
    }
};

// Two segments, a device namespace on each.
class CliFieldLab : public FieldLab {
protected:
    CliFieldLab() : FieldLab(lab::TwoSegments) {}
};

// One device namespace, for a whole site's devices.
class CliPlanLab : public FieldLab {
protected:
    CliPlanLab() : FieldLab(lab::OneDevice) {}
};

// Two segments, one device on each: --interface finds only the chosen
// segment's device, and the other segment's emulator hears no request.
TEST_F(CliFieldLab, InterfaceFindsOnlyTheChosenSegment)
{
    ASSERT_EQ(lab_.devices[0].segment, 1);
    ASSERT_EQ(lab_.devices[1].segment, 2);
    StartSim(0, {lab::DeviceJson("02:00:5E:30:00:01", "203.0.113.31", "Near")});
    StartSim(1, {lab::DeviceJson("02:00:5E:30:00:02", "192.0.2.32", "Far")});
    const QString first = lab_.adapters.at(0).interfaceName;
    const QString second = lab_.adapters.at(1).interfaceName;

    const Result near = Cli({"scan", "--interface", first, "--timeout", "1.5", "--format", "json"});
    ASSERT_EQ(near.code, 0) << near.err.toStdString();
    EXPECT_EQ(Macs(near), QStringList{"02:00:5E:30:00:01"});
    EXPECT_EQ(Requests(0, "scan").size(), ScanRequests);
    EXPECT_TRUE(Requests(1, "scan").empty()) << "the other segment heard nothing";

    const Result far = Cli({"version", "02:00:5E:30:00:02", "--interface", second, "--format", "json"});
    ASSERT_EQ(far.code, 0) << far.err.toStdString();
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return !Requests(1, "scan").empty(); }, 5000));
    EXPECT_EQ(Requests(0, "scan").size(), ScanRequests) << "the first segment heard nothing more";

    const Result both = Cli({"scan", "--interface", first, "--interface", second, "--timeout", "1.5", "--format",
                             "json"});
    ASSERT_EQ(both.code, 0);
    EXPECT_EQ(Macs(both).size(), 2);

    // The adapters are offered by the system's own names.
    QStringList systemNames;
    for (const QJsonValue& v : QJsonDocument::fromJson(Cli({"adapters", "--format", "json"}).out.toUtf8()).array()) {
        systemNames << v.toObject().value("name").toString();
    }
    ASSERT_EQ(systemNames.size(), 2);
    const Result unknown = Cli({"scan", "--interface", "eth7"});
    EXPECT_EQ(unknown.code, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err, QStringLiteral("vantor-cli: --interface: no adapter is named 'eth7'; the adapters that can "
                                          "carry a scan: %1, %2 (vantor-cli adapters lists them all)\n")
                               .arg(systemNames[0], systemNames[1]));
#ifndef VANTOR_CLI_WINDOWS
    EXPECT_EQ(systemNames, (QStringList{first, second}));
#endif
}

// The adapters command lists the lab PC's two adapters as the system has them.
TEST_F(CliFieldLab, AdaptersListsThePcsAdapters)
{
    const Result r = Cli({"adapters", "--format", "json"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QJsonArray listed = QJsonDocument::fromJson(r.out.toUtf8()).array();
    ASSERT_EQ(listed.size(), static_cast<qsizetype>(lab_.adapters.size())) << r.out.toStdString();
    for (const lab::Endpoint& adapter : lab_.adapters) {
        SCOPED_TRACE(adapter.interfaceName.toStdString());
        bool seen = false;
        for (const QJsonValue& v : listed) {
            const QJsonObject a = v.toObject();
            if (a.value(LabNameField).toString() != adapter.interfaceName) continue;
            seen = true;
            EXPECT_EQ(a.value("mac").toString().toLower(), adapter.mac);
            EXPECT_EQ(a.value("used"), QJsonValue(true));
            const QJsonArray addresses = a.value("addresses").toArray();
            ASSERT_EQ(addresses.size(), 1);
            EXPECT_EQ(addresses[0].toObject().value("address").toString(), adapter.address);
            EXPECT_EQ(addresses[0].toObject().value("dhcp"), QJsonValue(lab_.pcDhcp));
        }
        EXPECT_TRUE(seen);
    }
    const Result table = Cli({"adapters"});
    ASSERT_EQ(table.code, 0);
    EXPECT_TRUE(table.out.startsWith("Name ")) << table.out.toStdString();
    // JSON Lines: the same objects, one adapter a line.
    const Result lines = Cli({"adapters", "--format", "jsonl"});
    ASSERT_EQ(lines.code, 0) << lines.err.toStdString();
    const QStringList objects = lines.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(objects.size(), listed.size()) << lines.out.toStdString();
    for (qsizetype i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(QJsonDocument::fromJson(objects[i].toUtf8()).object(), listed[i].toObject());
    }
}

// An adapter with a second address sends one scan request, not one per
// address, and is listed with both; the devices answer each request once.
TEST_F(CliFieldLab, AnAdapterWithTwoAddressesSendsEachScanRequestOnce)
{
    StartSim(0, {lab::DeviceJson("02:00:5E:30:00:01", "203.0.113.31", "Near")});
    const QString first = lab_.adapters.at(0).interfaceName;
    ASSERT_TRUE(PcCondition("on", "second-address"));

    // Nothing below stops the case before the condition is taken away.
    const Result adapters = Cli({"adapters", "--format", "json"});
    EXPECT_EQ(adapters.code, 0) << adapters.err.toStdString();
    QJsonObject eth0;
    for (const QJsonValue& v : QJsonDocument::fromJson(adapters.out.toUtf8()).array()) {
        if (v.toObject().value(LabNameField).toString() == first) eth0 = v.toObject();
    }
    EXPECT_EQ(eth0.value("addresses").toArray().size(), 2) << adapters.out.toStdString();
    EXPECT_EQ(eth0.value("used"), QJsonValue(true)) << adapters.out.toStdString();
    EXPECT_EQ(eth0.value("reason"), QJsonValue("")) << adapters.out.toStdString();

    const Result scan = Cli({"scan", "--interface", first, "--timeout", "1.5", "--format", "json"});
    EXPECT_EQ(scan.code, 0) << scan.err.toStdString();
    EXPECT_EQ(scan.err, "");
    EXPECT_EQ(Macs(scan), QStringList{"02:00:5E:30:00:01"});
    EXPECT_EQ(Requests(0, "scan").size(), ScanRequests);
    EXPECT_TRUE(PcCondition("off", "second-address"));
}

// Six devices commissioned from one plan in one run: four fixed addresses,
// two by DHCP, every row confirmed by what the device reports.
TEST_F(CliPlanLab, APlanOfSixDevicesInOneRun)
{
    QJsonArray devices;
    QByteArray plan = "mac,mode,address,mask,password\n";
    for (int i = 1; i <= 6; ++i) {
        const QString mac = QStringLiteral("02:5A:00:00:00:%1").arg(i, 2, 10, QLatin1Char('0'));
        const QString password = QStringLiteral("site-Secret-%1").arg(i);
        devices.append(lab::DeviceJson(mac, QStringLiteral("203.0.113.%1").arg(100 + i), QStringLiteral("Unit %1").arg(i),
                                       {{"password", password}}));
        plan += (i <= 4 ? QStringLiteral("%1,fixed,10.1.0.%2,255.255.0.0,%3\n").arg(mac).arg(20 + i).arg(password)
                        : QStringLiteral("%1,dhcp,,,%2\n").arg(mac, password))
                    .toUtf8();
    }
    StartSim(0, devices);
    const QString path = FilePath(QStringLiteral("site.csv"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(plan);
    f.close();
    ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    const Result r = Cli({"set-ip", "--plan", path, "--scan-timeout", "1", "--format", "json"});
    ASSERT_EQ(r.code, 0) << r.err.toStdString() << r.out.toStdString();
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(r.out.contains(QStringLiteral("Secret")));
    const QJsonArray rows = QJsonDocument::fromJson(r.out.toUtf8()).array();
    ASSERT_EQ(rows.size(), 6) << r.out.toStdString();
    const auto sets = Requests(0, "set-address");
    ASSERT_EQ(sets.size(), 6u) << "one request per row";
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const QJsonObject row = rows[i].toObject();
        EXPECT_EQ(row.value("mac").toString(), QStringLiteral("02:5A:00:00:00:%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(row.value("result").toString(), "done");
        EXPECT_EQ(row.value("previous").toString(), QStringLiteral("203.0.113.%1").arg(101 + i));
        if (i < 4) {
            EXPECT_EQ(row.value("requested").toString(), QStringLiteral("10.1.0.%1").arg(21 + i));
            EXPECT_EQ(row.value("address").toString(), QStringLiteral("10.1.0.%1").arg(21 + i));
        } else {
            // What the emulator's DHCP server handed out is in its log.
            const QJsonObject applied = sets[static_cast<std::size_t>(i)].value("applied").toObject();
            const QString leased = applied.value("address").toString();
            EXPECT_EQ(row.value("mode").toString(), "dhcp");
            EXPECT_EQ(row.value("address").toString(), leased);
        }
    }
}

}  // namespace
}  // namespace vantor::cli
