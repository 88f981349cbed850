// SPDX-License-Identifier: Apache-2.0
// "Scan on" in the lab: a PC on two segments, a device on each; the window
// scanning on one adapter lists only that segment's device, in this run and
// the next.
#include <QMenu>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>

#include <set>

#include "app/main_window.h"
#include "app/scan_adapters.h"
#include "window_lab_fixture.h"
#include "ui/message_box.h"
#include "app/main_window_template.h"

namespace vantor::e2e {
namespace {


class ScanOnInLab : public WindowLabTest {
protected:
    ScanOnInLab() : WindowLabTest(lab::TwoSegments) {}
    void SetUp() override
    {
        WindowLabTest::SetUp();
        ScanAdapters::SaveNames({});
    }
    void TearDown() override
    {
        ScanAdapters::SaveNames({});
        WindowLabTest::TearDown();
    }

    // The MACs the window lists once a whole scan is over.
    static std::set<QString> ListedAfterAScan(MainWindow& window, bool startOne)
    {
        QSignalSpy finished(&window, &MainWindow::scanFinished);
        if (startOne) QTest::mouseClick(window.controls()[ui::templates::main_window::ScanButton], Qt::LeftButton);
        EXPECT_TRUE(finished.wait(15000));
        std::set<QString> macs;
        const DeviceListModel& model = window.deviceModel();
        for (int r = 0; r < model.rowCount(); ++r) macs.insert(model.index(r, 2).data().toString());
        return macs;
    }

    // F10, "Scan on", and the entry for this adapter, as a user picks it.
    static void ChooseInScanOn(MainWindow& window, const QString& adapter)
    {
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        bool chosen = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return;
            QAction* entry = nullptr;
            for (QAction* a : menu->actions()) {
                if (a->menu() == nullptr || a->text() != "Scan &on") continue;
                for (QAction* b : a->menu()->actions()) {
                    if (b->text().startsWith(adapter + " ")) entry = b;
                }
            }
            menu->close();
            if (entry != nullptr) {
                chosen = true;
                entry->trigger();
            }
        });
        QTest::keyClick(&window, Qt::Key_F10);
        EXPECT_TRUE(chosen) << "no entry for " << adapter.toStdString();
    }
};

TEST_F(ScanOnInLab, ChoosingOneSegmentListsOnlyItsDevices)
{
    ASSERT_EQ(lab_.adapters.size(), 2u) << "the lab needs two segments";
    ASSERT_GE(lab_.devices.size(), 2u);
    // lab.sh puts the devices on the segments in turn: device 0 on the first, 1 on the second.
    StartSim(0, {Device("02:EA:00:00:00:31", "203.0.113.51", "first")});
    StartSim(1, {Device("02:EA:00:00:00:32", "10.20.30.52", "second")});
    const std::set<QString> both{"02:EA:00:00:00:31", "02:EA:00:00:00:32"};
    const QString second = lab_.AdapterFor(lab_.devices[1]).interfaceName;

    {
        NetworkRuntime network;
        MainWindow window(network);
        ASSERT_TRUE(window.Initialise());
        window.show();
        EXPECT_EQ(ListedAfterAScan(window, false), both) << "every adapter to begin with";

        ChooseInScanOn(window, second);
        EXPECT_EQ(ListedAfterAScan(window, true), std::set<QString>{"02:EA:00:00:00:32"});
        window.reject();
    }
    EXPECT_EQ(ScanAdapters::SavedNames(), QStringList{second});

    // The next run scans on the remembered adapter from its first scan on.
    const auto firstScansBefore = RequestCount(0, "scan");
    {
        NetworkRuntime network;
        MainWindow window(network);
        ASSERT_TRUE(window.Initialise());
        window.show();
        EXPECT_EQ(ListedAfterAScan(window, false), std::set<QString>{"02:EA:00:00:00:32"});
        window.reject();
    }
    EXPECT_EQ(RequestCount(0, "scan"), firstScansBefore)
        << "no request went out on the other segment";
    EXPECT_TRUE(Box::TakeRecorded().empty());
}

// The chosen adapter unplugged and plugged in again, under a new interface
// index, while the window runs: meanwhile every adapter, said once; back,
// its segment alone again from the next scan on, without a restart.
TEST_F(ScanOnInLab, AChosenAdapterPluggedInAgainIsUsedAgain)
{
    ASSERT_EQ(lab_.adapters.size(), 2u) << "the lab needs two segments";
    StartSim(0, {Device("02:EA:00:00:00:41", "203.0.113.41", "first")});
    StartSim(1, {Device("02:EA:00:00:00:42", "10.20.30.42", "second")});
    const QString first = lab_.AdapterFor(lab_.devices[0]).interfaceName;
    ScanAdapters::SaveNames({first});
    NetworkRuntime network;
    MainWindow window(network);
    ASSERT_TRUE(window.Initialise());
    window.show();
    EXPECT_EQ(ListedAfterAScan(window, false), std::set<QString>{"02:EA:00:00:00:41"});

    ASSERT_TRUE(PcCondition("on", "unplugged"));
    auto plugBack = qScopeGuard([&] { EXPECT_TRUE(PcCondition("off", "unplugged")); });
    EXPECT_EQ(ListedAfterAScan(window, true), std::set<QString>{"02:EA:00:00:00:42"})
        << "every adapter there while the chosen one is away";
    const auto boxes = Box::TakeRecorded();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes.front().text.contains(first)) << boxes.front().text.toStdString();

    plugBack.dismiss();
    ASSERT_TRUE(PcCondition("off", "unplugged"));
    EXPECT_EQ(ListedAfterAScan(window, true), std::set<QString>{"02:EA:00:00:00:41"}) << "its segment alone again";
    EXPECT_TRUE(Box::TakeRecorded().empty());
    window.reject();
}

}  // namespace
}  // namespace vantor::e2e
