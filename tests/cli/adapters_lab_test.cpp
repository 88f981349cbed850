// SPDX-License-Identifier: Apache-2.0
// vantor-cli in the lab with the PC's adapters as they really are: a chosen
// adapter unplugged and plugged in again while `watch` runs, a NIC inside a
// bridge chosen by its own name, and two adapters cabled to one segment.
// lab.sh's PC conditions make each; the program runs in the PC namespace.
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

#include "lab/lab_fixture.h"
#include "support/wait.h"

namespace vantor::cli {
namespace {

using Result = lab::RunResult;

const char* const Mac = "02:00:5E:40:00:01";

class AdaptersLab : public lab::LabFixture {
protected:
    using LabFixture::LabFixture;

    void SetUp() override
    {
        LabFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        StartSim(0, {lab::DeviceJson(Mac, "203.0.113.41", "Gate", {{"password", "gate-Secret"}})});
    }
    void TearDown() override
    {
        for (auto it = conditions_.rbegin(); it != conditions_.rend(); ++it) EXPECT_TRUE(Condition("off", *it));
    }

    bool Condition(const QString& how, const QString& condition)
    {
        const bool done = PcCondition(how, condition);
        if (how == QLatin1String("on") && done) conditions_ << condition;
        if (how == QLatin1String("off")) conditions_.removeAll(condition);
        return done;
    }

    static Result Cli(const QStringList& arguments, const QByteArray& input = {})
    {
        return RunProgram(QStringLiteral(VANTOR_CLI_PATH), arguments, input);
    }

    QStringList conditions_;  // on, to be taken off again at the end
};

class AdaptersOneSegmentLab : public AdaptersLab {
protected:
    AdaptersOneSegmentLab() : AdaptersLab(lab::OneDevice) {}
};

class AdaptersTwoSegmentsLab : public AdaptersLab {
protected:
    AdaptersTwoSegmentsLab() : AdaptersLab(lab::TwoSegments) {}
};

// A USB adapter pulled out and put back comes back under a new interface
// index: watch says once that it waits, and lists the device again as soon
// as the adapter is back.
TEST_F(AdaptersOneSegmentLab, WatchWaitsForAChosenAdapterAndUsesItAgainWhenItIsBack)
{
    const QString eth0 = lab_.adapters.at(0).interfaceName;
    QProcess watch;
    watch.setChildProcessModifier([] { ::signal(SIGINT, SIG_DFL); });
    watch.start(QStringLiteral(VANTOR_CLI_PATH), {"watch", "--interface", eth0, "--interval", "1", "--format", "jsonl"});
    ASSERT_TRUE(watch.waitForStarted(10000));
    QStringList events;
    QByteArray out;
    QByteArray err;
    const auto eventsAre = [&](qsizetype n) {
        out += watch.readAllStandardOutput();
        err += watch.readAllStandardError();
        events.clear();
        for (const QByteArray& line : out.split('\n')) {
            if (!line.isEmpty()) events << QJsonDocument::fromJson(line).object().value("event").toString();
        }
        return events.size() >= n;
    };
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return eventsAre(1); }, 20000)) << err.toStdString();

    // Gone from the system, or there and down (a cable pulled on some
    // drivers): each said once, with what it is, while it lasts.
    const struct {
        const char* condition;
        QByteArray said;
    } cases[] = {
        {"unplugged", eth0.toUtf8() + " is not there; waiting for it\n"},
        {"adapter-down", eth0.toUtf8() + " cannot be used (down); waiting for it\n"},
    };
    qsizetype seen = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        ASSERT_TRUE(Condition("on", c.condition));
        ASSERT_TRUE(vantor::testing::WaitUntil([&] { return eventsAre(seen + 1); }, 20000)) << err.toStdString();
        EXPECT_EQ(err.count(c.said), 1) << "said once while it is away:\n" << err.toStdString();
        ASSERT_TRUE(Condition("off", c.condition));
        // Back within two rounds; a second each, and the lab's own seconds to spare.
        ASSERT_TRUE(vantor::testing::WaitUntil([&] { return eventsAre(seen + 2); }, 10000)) << err.toStdString();
        seen += 2;
    }

    ::kill(static_cast<pid_t>(watch.processId()), SIGINT);
    ASSERT_TRUE(watch.waitForFinished(20000));
    eventsAre(5);
    EXPECT_EQ(watch.exitCode(), 0) << err.toStdString();
    EXPECT_EQ(events, (QStringList{"appeared", "gone", "appeared", "gone", "appeared"}));
    for (const auto& c : cases) EXPECT_EQ(err.count(c.said), 1) << err.toStdString();
}

// A one-shot command keeps its exit 2 for an adapter that is not there.
TEST_F(AdaptersOneSegmentLab, AOneShotCommandRefusesAnAdapterThatIsNotThere)
{
    ASSERT_TRUE(Condition("on", "unplugged"));
    const Result scan = Cli({"scan", "--interface", lab_.adapters.at(0).interfaceName, "--timeout", "1"});
    EXPECT_EQ(scan.code, 2);
    EXPECT_TRUE(scan.err.contains("no adapter is named")) << scan.err.toStdString();
}

// The PC's NIC is a port of a bridge that holds the address (a host for
// virtual machines): chosen by its own name, it still finds the device,
// whose answers the system hands over as the bridge's.
TEST_F(AdaptersOneSegmentLab, ANicInsideABridgeChosenByItsName)
{
    ASSERT_TRUE(Condition("on", "bridged"));
    const Result scan =
        Cli({"scan", "--interface", lab_.adapters.at(0).interfaceName, "--timeout", "1.5", "--format", "json"});
    ASSERT_EQ(scan.code, 0) << scan.err.toStdString();
    const QJsonArray listed = QJsonDocument::fromJson(scan.out.toUtf8()).array();
    ASSERT_EQ(listed.size(), 1) << scan.out.toStdString() << scan.err.toStdString();
    EXPECT_EQ(listed.at(0).toObject().value("mac").toString(), Mac);
}

// Both PC adapters on one segment (a laptop's dock and its own port): the
// device is asked each thing once, through the adapter its answer first
// came through, whatever every scan request does.
TEST_F(AdaptersTwoSegmentsLab, EachDeviceRequestGoesOutOnce)
{
    ASSERT_EQ(lab_.devices.at(0).segment, 1);
    ASSERT_TRUE(Condition("on", "one-segment"));
    // Each one is taken before the next command's request, which the
    // emulator logs only after it: a second copy would be in the log by then.
    const Result ping = Cli({"ping", Mac, "198.51.100.10", "--scan-timeout", "2"});
    ASSERT_EQ(ping.code, 0) << ping.err.toStdString();
    EXPECT_GE(Requests(0, "scan").size(), 2u) << "a scan request still goes out through both adapters";
    const Result link = Cli({"link", Mac, "--scan-timeout", "2"});
    ASSERT_EQ(link.code, 0) << link.err.toStdString();
    const Result setIp = Cli({"set-ip", Mac, "--address", "203.0.113.42", "--mask", "255.255.255.0",
                              "--password-stdin", "--scan-timeout", "2"},
                             "gate-Secret\n");
    ASSERT_EQ(setIp.code, 0) << setIp.err.toStdString();
    EXPECT_EQ(Requests(0, "ping").size(), 1u);
    EXPECT_EQ(Requests(0, "link-test").size(), 1u);
    EXPECT_EQ(Requests(0, "set-address").size(), 1u);
}

}  // namespace
}  // namespace vantor::cli
