// SPDX-License-Identifier: Apache-2.0
// The desktop application in the lab: its real network against emulated
// devices in subnets other than the PC's.
#include <QDesktopServices>
#include <QProcess>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <string>
#include <tuple>

#include "app/application.h"
#include "app/main_window.h"
#include "dialogs/set_address_dialog.h"
#include "window_lab_fixture.h"
#include "net/adapters.h"
#include "protocol/address_rules.h"
#include "support/prompt_answers.h"
#include "ui/message_box.h"
#include "app/main_window_template.h"
#include "dialogs/set_address_dialog_template.h"

namespace vantor::e2e {
namespace {

using vantor::testing::NothingHappensFor;
using vantor::testing::WaitUntil;

class AppLab : public WindowLabTest {
protected:
    using WindowLabTest::WindowLabTest;

    QString InstanceName() const { return "vantor-lab-" + lab_.name; }

    // The window as the program opens it, until its start-up scan is over.
    static void ShowAndScanOnce(MainWindow& window)
    {
        QSignalSpy finished(&window, &MainWindow::scanFinished);
        ASSERT_TRUE(window.Initialise());
        window.show();
        ASSERT_TRUE(finished.wait(15000));
    }
};

// The desktop's opener for https while it lives, as the device-action tests
// catch it: the address the window asked to open, instead of a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public slots:
    void Open(const QUrl& url) { opened.push_back(url.toString()); }

public:
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    std::vector<QString> opened;
};

class AppInLab : public AppLab {
protected:
    AppInLab() : AppLab(lab::OneDevice) {}
};

// A device on each of the PC's two segments.
class AppOnTwoSegments : public AppLab {
protected:
    AppOnTwoSegments() : AppLab(lab::TwoSegments) {}
};

TEST_F(AppOnTwoSegments, TheApplicationListsTheDevicesOfEverySubnet)
{
    StartSim(0, {Device("02:EA:00:00:00:01", "203.0.113.21", "north"),
                 Device("02:EA:00:00:00:02", "192.0.2.22", "south")});
    StartSim(1, {Device("02:EA:00:00:00:03", "10.20.30.40", "east")});

    Application::Options options;
    options.instanceName = InstanceName();
    Application app(options);
    using Row = std::tuple<MacAddress, AddressValue, std::string>;
    std::vector<Row> rows;
    QTimer watcher;
    int waited = 0;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* window = qobject_cast<MainWindow*>(QApplication::activeModalWidget());
        if (window == nullptr) return;
        const DeviceTable& table = window->deviceModel().table();
        if (table.deviceCount() < 3 && ++waited < 300) return;
        for (int r = 0; r < table.deviceCount(); ++r) {
            const DeviceView device = *table.Device(r);
            rows.emplace_back(device.mac, device.address, std::string(device.name));
        }
        QTest::mouseClick(window->controls()[ui::templates::main_window::QuitButton], Qt::LeftButton);
    });
    watcher.start(50);
    EXPECT_EQ(app.Run(), 0);

    std::sort(rows.begin(), rows.end());  // by MAC
    const std::vector<Row> expected{{MacOf("02:EA:00:00:00:01"), AddressOf("203.0.113.21"), "north"},
                                    {MacOf("02:EA:00:00:00:02"), AddressOf("192.0.2.22"), "south"},
                                    {MacOf("02:EA:00:00:00:03"), AddressOf("10.20.30.40"), "east"}};
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(Box::TakeRecorded().empty());
    EXPECT_GE(RequestCount(0, "scan"), 2u);
}

// From a double-click on a device in another subnet to the same device
// listed in the PC's subnet by the scan that follows.
TEST_F(AppInLab, ANewAddressFromTheWindowIsSeenByItsNextScan)
{
    const QString mac = QStringLiteral("02:EA:00:00:00:09");
    StartSim(0, {Device(mac, "203.0.113.61", "mover")});
    NetworkRuntime network;
    MainWindow window(network);
    ASSERT_TRUE(window.Initialise());
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return window.deviceModel().rowCount() == 1; }, 10000));
    QSignalSpy finished(&window, &MainWindow::scanFinished);
    ASSERT_TRUE(finished.wait(15000));

    window.deviceList()->selectRow(0);
    Box::ResetSeam();
    Box::SetNextAnswer(Box::Answer::Yes);
    testing::PromptAnswers prompts{{"pw-mover"}};
    QString suggested;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<dialogs::SetAddressDialog*>(QApplication::activeModalWidget());
        if (dlg == nullptr) return;
        namespace ids = ui::templates::set_address_dialog;
        QTest::mouseClick(dlg->controls()[ids::SuggestButton], Qt::LeftButton);
        suggested = dlg->controls().get<QLineEdit>(ids::BridgeAddress)->text();
        QTest::mouseClick(dlg->controls()[ids::OkButton], Qt::LeftButton);
    });
    window.OnDeviceDoubleClick();
    ASSERT_FALSE(suggested.isEmpty()) << "the set address dialog did not open";
    EXPECT_FALSE(window.scanCompleted()) << "OK starts a new scan";

    ASSERT_TRUE(WaitUntil([&] { return window.deviceModel().rowCount() == 1; }, 10000));
    const auto moved = window.deviceModel().table().Device(0);
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->address, AddressOf(suggested));
    EXPECT_EQ(moved->mac, MacOf(mac));
    EXPECT_TRUE(IsInLocalSubnet(GetAdapterList(network.adapters()), moved->address));
    window.reject();
}

// A firewall that drops the answers: the window's list stays empty, and one
// box says what keeps them out, with the fix; the same lab without it lists
// the device and says nothing.
TEST_F(AppInLab, AnEmptyListThatAFindingExplainsGetsOneBoxWithTheFix)
{
    StartSim(0, {Device("02:EA:00:00:00:0A", "203.0.113.62", "behind")});
    const struct {
        const char* condition;  // none: the lab as it is
        int listed;
        QStringList said;  // what the one box says; no box when empty
    } cases[] = {
        {nullptr, 1, {}},
        {"nft-drop", 0, {"firewall drops answers to UDP port 50000", "nft insert rule", "udp dport 50000 accept"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition ? c.condition : "healthy");
        if (c.condition) {
            ASSERT_TRUE(PcCondition("on", c.condition));
        }
        {
            NetworkRuntime network;
            MainWindow window(network);
            ASSERT_NO_FATAL_FAILURE(ShowAndScanOnce(window));
            EXPECT_EQ(window.deviceModel().rowCount(), c.listed);
            const auto boxes = Box::TakeRecorded();
            ASSERT_EQ(boxes.size(), c.said.isEmpty() ? 0u : 1u);
            for (const QString& words : c.said) {
                EXPECT_TRUE(boxes.front().text.contains(words)) << boxes.front().text.toStdString();
            }
            window.reject();
        }
        if (c.condition) {
            ASSERT_TRUE(PcCondition("off", c.condition));
        }
    }
}

// A technician's alias address in the device's subnet, the PC's second one
// on that adapter: the device counts as local, and a double-click opens its
// web page rather than offering to re-address a device that is reachable.
TEST_F(AppInLab, AnAliasAddressInTheDevicesSubnetOpensItsWebPage)
{
    ASSERT_TRUE(PcCondition("on", "alias-address"));
    const auto alias = qScopeGuard([&] { EXPECT_TRUE(PcCondition("off", "alias-address")); });
    StartSim(0, {Device(QStringLiteral("02:EA:00:00:00:0A"), "203.0.113.62", "aliased")});
    NetworkRuntime network;
    MainWindow window(network);
    ASSERT_NO_FATAL_FAILURE(ShowAndScanOnce(window));
    ASSERT_EQ(window.deviceModel().rowCount(), 1);

    window.deviceList()->selectRow(0);
    Box::ResetSeam();
    Box::AnswerEveryBoxWith(Box::Answer::No);
    UrlCatcher urls;
    window.OnDeviceDoubleClick();
    EXPECT_EQ(urls.opened, std::vector<QString>{"https://203.0.113.62"});
    EXPECT_TRUE(Box::TakeRecorded().empty()) << "no subnet question for a reachable device";
    window.reject();
}

// The program itself: it scans on its own, and a second start hands over to
// it and ends with 0. Both run in a runtime folder of the test's own, so a
// Vantor the user has open is neither found nor disturbed, and read their
// settings from there, never the user's.
TEST_F(AppInLab, ASecondStartOfTheProgramEndsAtOnce)
{
    StartSim(0, {Device("02:EA:00:00:00:11", "203.0.113.31", "solo")});
    const QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("XDG_CONFIG_HOME", runtime.path());
    QProcess first;
    first.setProcessEnvironment(environment);
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start(QStringLiteral(VANTOR_APP_PATH), {});
    ASSERT_TRUE(first.waitForStarted(10000));
    ASSERT_TRUE(WaitUntil([&] { return RequestCount(0, "scan") >= 2; }, 15000));

    QProcess second;
    second.setProcessEnvironment(environment);
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(QStringLiteral(VANTOR_APP_PATH), {});
    ASSERT_TRUE(second.waitForFinished(15000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_TRUE(NothingHappensFor(300, [&] { return RequestCount(0, "scan") != 2; }))
        << "the second start sent nothing";

    first.terminate();
    EXPECT_TRUE(first.waitForFinished(10000));
}

}  // namespace
}  // namespace vantor::e2e

#include "app_lab_test.moc"
