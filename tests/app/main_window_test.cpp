// SPDX-License-Identifier: Apache-2.0
// The main window's scan cycle, list and ways of closing, over a loopback
// network.
#include <QHeaderView>
#include <QKeyEvent>
#include <QTimer>

#include <chrono>
#include <ostream>
#include <vector>

#include "support/wait.h"
#include "window_fixture.h"

namespace vantor::testing {
namespace {

namespace ids = ui::templates::main_window;
using Box = ui::MessageBox;

const Box::Request Refusal{"The previous scan has not completed.", "Warning", Box::Icon::Warning, Box::Buttons::Ok,
                           nullptr};

// The owner is the window; compare the rest.
bool IsRefusal(const Box::Request& r)
{
    return r.text == Refusal.text && r.caption == Refusal.caption && r.icon == Refusal.icon &&
           r.buttons == Refusal.buttons;
}

TEST_F(WindowTest, FirstScanHasSentBothRequestsBeforeTheWindowShows)
{
    MainWindow& w = MakeWindow();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(w.Initialise());
    EXPECT_GE(clock.elapsed(), ScanCycle::StartDelay + ScanCycle::RepeatDelay);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.scanCompleted());
    EXPECT_EQ(ProgressText(), "0%");
    EXPECT_EQ(ProgressValue(), 0);

    // Both left before Initialise returned; loopback hands them over now.
    std::vector<Bytes> sent;
    ASSERT_TRUE(WaitUntil([&] {
        for (auto& r : TakeRequests()) sent.push_back(std::move(r));
        return sent.size() >= 2;
    }));
    const Bytes scan = BuildScanRequest(PcMac);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], scan);
    EXPECT_EQ(sent[1], scan);
    EXPECT_TRUE(Box::TakeRecorded().empty());
}

// Texts in the order they appear and nothing early; the ticks come from a
// real 500 ms timer, so only lower bounds are checked.
TEST_F(WindowTest, ScanRunsItsTimelineAndEnds)
{
    MainWindow& w = MakeWindow();
    QElapsedTimer sinceStart;
    sinceStart.start();
    ASSERT_TRUE(w.Initialise());
    w.show();
    struct Seen {
        QString text;
        int bar;
        qint64 at;
    };
    std::vector<Seen> seen{{ProgressText(), ProgressValue(), 0}};
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (ProgressText() != seen.back().text) seen.push_back({ProgressText(), ProgressValue(), sinceStart.elapsed()});
    });
    sampler.start(10);
    QSignalSpy finished(window.get(), &MainWindow::scanFinished);
    ASSERT_TRUE(finished.wait(15000));
    const qint64 endedAt = sinceStart.elapsed();
    sampler.stop();

    ASSERT_EQ(seen.size(), 11u);
    for (int i = 0; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[static_cast<std::size_t>(i)].text, QStringLiteral("%1%").arg(i * 10));
        EXPECT_EQ(seen[static_cast<std::size_t>(i)].bar, i * 10);
        // 10% at the second tick, 1.5 s after the start, then one step per tick.
        if (i > 0) {
            EXPECT_GE(seen[static_cast<std::size_t>(i)].at, 1000 + i * 500 - 50);
        }
    }
    EXPECT_GE(endedAt, 6500 - 50);
    EXPECT_TRUE(window->scanCompleted());

    // The display stays full until the next scan.
    EXPECT_TRUE(NothingHappensFor(600, [&] { return ProgressText() != "100%" || ProgressValue() != 100; }));
    EXPECT_EQ(ProgressText(), "100%");
    EXPECT_EQ(ProgressValue(), 100);
    QTest::mouseClick(Control(ids::RefreshButton), Qt::LeftButton);
    EXPECT_EQ(ProgressText(), "0%");
    EXPECT_EQ(ProgressValue(), 0);
    EXPECT_FALSE(window->scanCompleted());
}

TEST_F(WindowTest, ScanRefreshAndEnterAreRefusedWhileAScanRuns)
{
    OpenWindow();
    Answer(1, {203, 0, 113, 7});
    ASSERT_TRUE(WaitUntil([&] { return Rows() == 1; }));
    ASSERT_TRUE(WaitUntil([&] { return ProgressValue() >= 10; }));
    const QString textBefore = ProgressText();
    TakeRequests();

    struct Case {
        const char* how;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Scan", [&] { QTest::mouseClick(Control(ids::ScanButton), Qt::LeftButton); }},
        {"Refresh", [&] { QTest::mouseClick(Control(ids::RefreshButton), Qt::LeftButton); }},
        {"Enter", [&] { QTest::keyClick(window.get(), Qt::Key_Return); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        c.act();
        const auto boxes = Box::TakeRecorded();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(IsRefusal(boxes[0]));
        EXPECT_EQ(boxes[0].owner, window.get());
    }
    EXPECT_EQ(Rows(), 1) << "the list must not be emptied";
    EXPECT_GE(ProgressText().chopped(1).toInt(), textBefore.chopped(1).toInt()) << "nor the progress restarted";
    EXPECT_TRUE(NothingHappensFor(100, [&] { return requests.hasPendingDatagrams(); })) << "and nothing sent";
}

// Enter pressed while the scan's own pauses hold the window: the key waits
// and is refused once the pauses are over.
TEST_F(WindowTest, EnterDuringTheFirstPausesIsRefusedAfterThem)
{
    MainWindow& w = MakeWindow();
    w.show();  // initialises now, with the pauses
    WaitForScanEnd();
    Box::TakeRecorded();

    std::vector<std::chrono::milliseconds> pauses;
    bool boxDuringPauses = false;
    w.SetScanPause([&](std::chrono::milliseconds pause) {
        if (pauses.empty()) {
            QCoreApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        }
        pauses.push_back(pause);
        boxDuringPauses = boxDuringPauses || !Box::TakeRecorded().empty();
    });
    QTest::mouseClick(Control(ids::ScanButton), Qt::LeftButton);
    EXPECT_EQ(pauses, (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(ScanCycle::StartDelay),
                                                              std::chrono::milliseconds(ScanCycle::RepeatDelay)}));
    EXPECT_FALSE(boxDuringPauses) << "nothing is handled during the pauses";
    std::vector<Box::Request> boxes;
    const auto collect = [&] {
        for (auto& b : Box::TakeRecorded()) boxes.push_back(b);
        return !boxes.empty();
    };
    ASSERT_TRUE(WaitUntil(collect));
    EXPECT_TRUE(NothingHappensFor(50, [&] {
        collect();
        return boxes.size() > 1;
    }));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(IsRefusal(boxes[0]));
    EXPECT_FALSE(w.scanCompleted());
}

TEST_F(WindowTest, DevicesAreListedOnceAndGoneAtTheNextScan)
{
    OpenWindow();
    auto* list = window->deviceList();
    const QHeaderView* header = list->horizontalHeader();
    const int widths[] = {125, 125, 128};
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(header->sectionSize(c), widths[c]);
        EXPECT_EQ(window->deviceModel().headerData(c, Qt::Horizontal).toString(),
                  QString::fromLatin1(ids::DeviceListColumns[c].heading));
    }

    Answer(1, {203, 0, 113, 7}, "Gate");
    Answer(2, {192, 0, 2, 200}, "Barn");
    Answer(1, {203, 0, 113, 7}, "Gate");  // the same device answering the second request
    ASSERT_TRUE(WaitUntil([&] { return Rows() == 2; }));
    ASSERT_TRUE(NothingHappensFor(100, [&] { return Rows() != 2; }));
    const DeviceListModel& model = window->deviceModel();
    const auto cell = [&](int row, int column) { return model.index(row, column).data().toString(); };
    EXPECT_EQ(cell(0, 0), "203.0.113.7");
    EXPECT_EQ(cell(0, 1), "Gate");
    EXPECT_EQ(cell(0, 2), "00:0A:1B:2C:3D:01");
    EXPECT_EQ(cell(1, 0), "192.0.2.200");

    // Replies after the scan's end are listed too.
    WaitForScanEnd();
    Answer(3, {198, 51, 100, 3});
    ASSERT_TRUE(WaitUntil([&] { return Rows() == 3; }));

    QTest::mouseClick(Control(ids::ScanButton), Qt::LeftButton);
    EXPECT_EQ(Rows(), 0);
    Answer(2, {192, 0, 2, 200}, "Barn");
    ASSERT_TRUE(WaitUntil([&] { return Rows() == 1; }));
    EXPECT_EQ(cell(0, 2), "00:0A:1B:2C:3D:02") << "back, in another row";
}

TEST_F(WindowTest, EveryWayOfClosingStopsTheNetwork)
{
    struct Case {
        const char* how;
        std::function<void(MainWindow&)> close;
    };
    const Case cases[] = {
        {"Quit", [](MainWindow& w) { QTest::mouseClick(w.controls()[ids::QuitButton], Qt::LeftButton); }},
        {"Escape", [](MainWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"close box", [](MainWindow& w) { w.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        window.reset();
        replyPort = FreeUdpPort();
        MainWindow& w = OpenWindow();  // closing during the first scan
        ASSERT_TRUE(network->isRunning());
        QSignalSpy finished(&w, &QDialog::finished);
        c.close(w);
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.at(0).at(0).toInt(), QDialog::Rejected);
        EXPECT_FALSE(network->isRunning());
        EXPECT_FALSE(w.isVisible());
    }
}

TEST_F(WindowTest, FixedSizeWithMinimiseButNoMaximise)
{
    MainWindow& w = OpenWindow();
    EXPECT_EQ(w.windowTitle(), "QX9400 Vantor Tool");
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(w.windowIcon().isNull());
    for (int id : {ids::ScanButton, ids::QuitButton, ids::RefreshButton}) {
        EXPECT_EQ(w.controls().get<ui::IconButton>(id)->hoverBackground(), QColor::fromRgb(ids::HoverBackground));
    }
    EXPECT_EQ(QApplication::focusWidget(), Control(ids::ScanButton));
}

// What the list, the bar and the progress text showed when each was last
// painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(MainWindow& w)
        : list_(w.deviceList()->viewport()),
          bar_(w.controls().get<QProgressBar>(ids::ProgressBar)),
          text_(w.controls().get<QLabel>(ids::ProgressText)),
          model_(w.deviceModel())
    {
        for (QObject* o : {static_cast<QObject*>(list_), static_cast<QObject*>(bar_), static_cast<QObject*>(text_)}) {
            o->installEventFilter(this);
        }
    }
    struct Shown {
        int rows = -1;
        int bar = -1;
        QString text;
        friend bool operator==(const Shown&, const Shown&) = default;
        friend std::ostream& operator<<(std::ostream& os, const Shown& s)
        {
            return os << s.rows << " rows, bar " << s.bar << ", text " << s.text.toStdString();
        }
    };
    Shown shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            if (watched == list_) shown.rows = model_.rowCount();
            if (watched == bar_) shown.bar = bar_->value();
            if (watched == text_) shown.text = text_->text();
        }
        return false;
    }

private:
    QWidget* list_;
    QProgressBar* bar_;
    QLabel* text_;
    DeviceListModel& model_;
};

// Nothing is painted during a scan start's pauses, so what shows then is
// what was painted before them: the emptied list, the bar at 0 and "0%"
// together, never the bar at 0 beside the last scan's "100%".
TEST_F(WindowTest, AScanStartShowsTheEmptyListTheBarAndZeroTogether)
{
    MainWindow& w = OpenWindow();
    Answer(1, {198, 51, 100, 20});
    ASSERT_TRUE(WaitUntil([&] { return Rows() == 1; }));
    WaitForScanEnd();
    ASSERT_EQ(ProgressText(), "100%");
    PaintWatch watch(w);
    // The list's viewport is opaque: its parent's update leaves it as it is.
    w.update();
    w.deviceList()->viewport()->update();
    ASSERT_TRUE(WaitUntil([&] { return watch.shown == PaintWatch::Shown{1, 100, "100%"}; }))
        << "painted at the end of the scan: " << watch.shown;

    std::vector<PaintWatch::Shown> duringPauses;
    w.SetScanPause([&](std::chrono::milliseconds) { duringPauses.push_back(watch.shown); });
    QTest::mouseClick(Control(ids::ScanButton), Qt::LeftButton);
    const PaintWatch::Shown started{0, 0, "0%"};
    EXPECT_EQ(duringPauses, (std::vector<PaintWatch::Shown>{started, started}));
}

// The list is a tab stop after Quit, so a keyboard user can choose a row;
// the buttons keep their order.
TEST_F(WindowTest, TabReachesTheDeviceListAfterQuit)
{
    MainWindow& w = OpenWindow();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(QApplication::focusWidget(), Control(ids::ScanButton));
    const QStringList forward{"refreshButton", "quitButton", "deviceList", "scanButton"};
    for (const QString& next : forward) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), w.deviceList());

    Answer(1, {198, 51, 100, 20});
    Answer(2, {198, 51, 100, 21});
    ASSERT_TRUE(WaitUntil([&] { return Rows() == 2; }));
    QTest::keyClick(w.deviceList(), Qt::Key_Down);
    QTest::keyClick(w.deviceList(), Qt::Key_Down);
    const QModelIndexList selected = w.deviceList()->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().row(), 1) << "the arrows choose a row";
}

// An adapter a request could not leave by is named in a box: after the scan
// it failed in (a box would hold the scan's timed requests), at once outside
// one.
TEST_F(WindowTest, AFailedSendIsNamedAfterTheScan)
{
    OpenWindow();
    ASSERT_FALSE(window->scanCompleted());
    Box::TakeRecorded();
    emit network->sendFailed({QStringLiteral("Ethernet 2"), UnusedReason::NoAddress, {}});
    EXPECT_TRUE(NothingHappensFor(100, [] { return !Box::TakeRecorded().empty(); })) << "not during the scan";
    // A device answers: an empty scan would add the once-per-run box that says
    // what keeps answers out.
    Answer(1, {198, 51, 100, 20});
    ASSERT_TRUE(WaitUntil([&] { return Rows() == 1; }));
    WaitForScanEnd();
    const Box::Request named{"Adapter Ethernet 2 could not send: no IPv4 address", QCoreApplication::applicationName(),
                             Box::Icon::None, Box::Buttons::Ok, window.get()};
    EXPECT_EQ(Box::TakeRecorded(), std::vector<Box::Request>{named});

    emit network->sendFailed({QStringLiteral("Ethernet 2"), UnusedReason::NoAddress, {}});
    std::vector<Box::Request> boxes;
    ASSERT_TRUE(WaitUntil([&] {
        boxes = Box::TakeRecorded();
        return !boxes.empty();
    }));
    EXPECT_EQ(boxes, std::vector<Box::Request>{named});
}

}  // namespace
}  // namespace vantor::testing
