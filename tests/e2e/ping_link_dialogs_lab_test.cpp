// SPDX-License-Identifier: Apache-2.0
// The ping and link test dialogs as the device actions open them, for devices
// found by a scan, against emulated devices behind the lab PC's adapter.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include "dialogs/link_test_dialog.h"
#include "dialogs/ping_test_dialog.h"
#include "window_lab_fixture.h"
#include "protocol/address_rules.h"
#include "ui/message_box.h"
#include "dialogs/link_test_dialog_template.h"
#include "dialogs/ping_test_dialog_template.h"

namespace vantor::e2e {
namespace {

namespace ping_ids = ui::templates::ping_test_dialog;
namespace link_ids = ui::templates::link_test_dialog;

// Pings whatever it is asked to, and its wireless link is up.
const QString Pinger = QStringLiteral("02:DF:00:00:00:01");
// Answers a ping with a text of its own, and its wireless link is down.
const QString Grumbler = QStringLiteral("02:DF:00:00:00:02");
// Pings whatever it is asked to, and answers everything late.
const QString Sleeper = QStringLiteral("02:DF:00:00:00:03");

// Drives the ping and link test dialogs through clicks and keys, and checks both what they show
// and what reached the emulator. SetUp starts one emulator that plays three devices with different
// behaviour, then scans until all three are listed. Each test looks up its device with Listed,
// hands its MAC, and for a ping its address, to a dialog on the shared runtime, and starts the
// test there. Replies arrive later, so the tests wait for the status text through OnceShown before
// they read anything else.
class ToolDialogsInLab : public WindowLabTest {
protected:
    ToolDialogsInLab() : WindowLabTest(lab::OneDevice) {}
    void SetUp() override
    {
        WindowLabTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the lab is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The values all differ, so a counter shown in the wrong place changes the report. The
        // last is the largest unsigned 32-bit number, which would read as -1 if taken as signed.
        const QJsonArray counters{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 4294967295.0};
        // All three devices live in emulator 0, so its log holds the requests for each of them,
        // and a test that wants one device's requests filters by MAC.
        StartSim(0, {Device(Pinger, "203.0.113.71", "pinger",
                            {{"ping", "all"},
                             {"link", QJsonObject{{"ready", true},
                                                  {"firstText", "inet addr:203.0.113.71  Mask:255.255.255.0"},
                                                  {"counters", counters},
                                                  {"secondText", "UP BROADCAST RUNNING MULTICAST"}}}}),
                     Device(Grumbler, "203.0.113.72", "grumbler",
                            {{"ping", QJsonObject{{"message", "Request timed out."}}},
                             {"link", QJsonObject{{"ready", false}}}}),
                     Device(Sleeper, "203.0.113.73", "sleeper", {{"ping", "all"}, {"delayMs", 1500}})});
        StartRuntime();
        // The sleeper answers 1.5 s late, well within the default limit of ten seconds. If one
        // device stays missing, the fatal failure keeps the test body from running.
        Scan(3);
    }

    // Reads both kinds of text field used here. Another kind of widget gives an empty string.
    static QString Text(const QWidget* w)
    {
        if (auto* line = qobject_cast<const QLineEdit*>(w)) return line->text();
        if (auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return plain->toPlainText();
        return {};
    }
    // What the field shows once it shows `expected`, or after ten seconds.
    static QString OnceShown(const QWidget* field, const QString& expected)
    {
        // The result is dropped on purpose: after a timeout the caller's comparison fails and
        // prints the text that was really there.
        static_cast<void>(vantor::testing::WaitUntil([&] { return Text(field) == expected; }, 10000));
        return Text(field);
    }
};

TEST_F(ToolDialogsInLab, PingDialogShowsTheCountTheDeviceReports)
{
    const auto device = Listed(Pinger);
    ASSERT_TRUE(device.has_value());
    dialogs::PingTestDialog dlg(*runtime_);
    dlg.deviceAddress = device->address;
    dlg.deviceMac = device->mac;
    dlg.show();
    auto field = [&](int id) { return dlg.controls().get<QLineEdit>(id); };
    EXPECT_EQ(field(ping_ids::TargetAddress)->text(), "203.0.113.71");

    field(ping_ids::PingCount)->clear();
    QTest::keyClicks(field(ping_ids::PingCount), "3");
    // keyClicks adds to the text already in the field, so the default of 32 has to go before 64 is
    // typed.
    field(ping_ids::PingSize)->clear();
    QTest::keyClicks(field(ping_ids::PingSize), "64");
    // This differs from the device's own address, so the logged target shows that the typed text
    // was used and not the prefilled one.
    field(ping_ids::TargetAddress)->clear();
    QTest::keyClicks(field(ping_ids::TargetAddress), "198.51.100.1");
    QTest::mouseClick(dlg.controls()[ping_ids::StartButton], Qt::LeftButton);
    // Read straight after the click with no wait, so the dialog has to set this text while it
    // handles the click.
    EXPECT_EQ(field(ping_ids::Status)->text(), "please wait");

    // The pinger is set to answer all pings, so the count of 3 typed above comes back as 3
    // packets.
    EXPECT_EQ(OnceShown(field(ping_ids::Status), "3 packets received"), "3 packets received");
    EXPECT_TRUE(Box::TakeRecorded().empty());
    // The device was asked for exactly what was typed, once.
    const auto pings = Requests(0, "ping");
    // Fatal, because the lines below index the first entry. No MAC filter is given, so a ping to
    // either of the other devices would also raise the count.
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_EQ(pings[0].value("destinationMac").toString().toUpper(), Pinger);
    EXPECT_EQ(pings[0].value("target").toString(), "198.51.100.1");
    EXPECT_EQ(pings[0].value("count").toInt(), 3);
    EXPECT_EQ(pings[0].value("pingSize").toInt(), 64);
}

TEST_F(ToolDialogsInLab, PingDialogShowsTheDevicesOwnMessage)
{
    const auto device = Listed(Grumbler);
    ASSERT_TRUE(device.has_value());
    dialogs::PingTestDialog dlg(*runtime_);
    dlg.deviceAddress = device->address;
    dlg.deviceMac = device->mac;
    dlg.show();
    // Enter in a field starts the test: one ping of 32 bytes to the device's own address.
    QTest::keyClick(dlg.controls()[ping_ids::TargetAddress], Qt::Key_Return);
    const auto* status = dlg.controls()[ping_ids::Status];
    EXPECT_EQ(OnceShown(status, "Request timed out."), "Request timed out.");
    // Filtered by MAC, so only pings addressed to the grumbler are counted.
    const auto pings = Requests(0, "ping", Grumbler);
    ASSERT_EQ(pings.size(), 1u);
    EXPECT_EQ(pings[0].value("target").toString(), "203.0.113.72");
    EXPECT_EQ(pings[0].value("pingSize").toInt(), 32);
}

TEST_F(ToolDialogsInLab, LinkDialogShowsTheStateAndTheInterfaceReport)
{
    const auto device = Listed(Pinger);
    ASSERT_TRUE(device.has_value());
    dialogs::LinkTestDialog dlg(*runtime_);
    // The MAC alone is enough here: a link test request is addressed by MAC and carries no IP
    // address.
    dlg.deviceMac = device->mac;
    dlg.show();
    QTest::mouseClick(dlg.controls()[link_ids::StartButton], Qt::LeftButton);
    EXPECT_EQ(OnceShown(dlg.controls()[link_ids::Status], "wireless connection is ready"),
              "wireless connection is ready");

    QStringList lines;
    // The report is read once, without a wait of its own, so it has to be complete by the time the
    // status text appears.
    const auto* detail = dlg.controls().get<QPlainTextEdit>(link_ids::Detail);
    for (QTextBlock b = detail->document()->begin(); b.isValid(); b = b.next()) lines << b.text();
    // Counters 1 to 5 fill the RX line, 6 to 10 the TX line, and 11 and 4294967295 the collisions
    // line. The first line carries the device's MAC, and the two configured texts stand around the
    // counters.
    const QStringList expected{
        "Link encap:Ethernet  HWaddr 02:DF:00:00:00:01",
        "inet addr:203.0.113.71  Mask:255.255.255.0",
        "RX packets:1 errors:2 dropped:3 overruns:4 frame:5",
        "TX packets:6 errors:7 dropped:8 overruns:9 carrier:10",
        "collisions:11 txqueuelen:4294967295",
        "UP BROADCAST RUNNING MULTICAST",
    };
    // Joining the lines makes a missing, extra or wrongly split line fail the comparison, and a
    // failure prints the whole report.
    EXPECT_EQ(lines.join('|').toStdString(), expected.join('|').toStdString());
    EXPECT_EQ(RequestCount(0, "link-test"), 1u);
}

TEST_F(ToolDialogsInLab, LinkDialogShowsAFailedLinkWithNoReport)
{
    const auto device = Listed(Grumbler);
    ASSERT_TRUE(device.has_value());
    dialogs::LinkTestDialog dlg(*runtime_);
    dlg.deviceMac = device->mac;
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_Return);  // Start is the default button
    EXPECT_EQ(OnceShown(dlg.controls()[link_ids::Status], "wireless connection fails"), "wireless connection fails");
    // Checked only after the failure text has appeared, so the field is not empty merely because
    // the answer is still on its way.
    EXPECT_EQ(Text(dlg.controls()[link_ids::Detail]), "");
}

TEST_F(ToolDialogsInLab, AnotherDevicesAnswerDoesNotEndTheWait)
{
    const auto device = Listed(Sleeper);
    const auto grumbler = Listed(Grumbler);
    ASSERT_TRUE(device.has_value());
    ASSERT_TRUE(grumbler.has_value());
    dialogs::PingTestDialog dlg(*runtime_);
    dlg.deviceAddress = device->address;
    dlg.deviceMac = device->mac;
    dlg.show();
    QTest::mouseClick(dlg.controls()[ping_ids::StartButton], Qt::LeftButton);

    // While the dialog waits for the sleeper, the grumbler answers a ping of
    // its own, long before the sleeper does.
    const auto receivedBefore = runtime_->stats().received;
    // Sent directly through the runtime, so the dialog has no part in this ping while it shares
    // the runtime that receives the answer.
    runtime_->SendDatagram(
        BuildPingRequest(runtime_->localMac(), grumbler->mac, *ParseDottedQuad("192.0.2.1"), 1, 32));
    EXPECT_TRUE(vantor::testing::WaitUntil([&] { return runtime_->stats().received > receivedBefore; }, 10000));
    const auto* status = dlg.controls()[ping_ids::Status];
    EXPECT_EQ(Text(status), "please wait");

    // The dialog's default count is one ping, and the sleeper answers all of them. Had the
    // grumbler's answer been taken, its own message would stand here instead.
    EXPECT_EQ(OnceShown(status, "1 packets received"), "1 packets received");
    // One ping from the dialog to the sleeper and one sent by hand to the grumbler, both in the
    // same emulator's log. A repeated request from the dialog would make it three.
    EXPECT_EQ(RequestCount(0, "ping"), 2u);
}

}  // namespace
}  // namespace vantor::e2e
