// SPDX-License-Identifier: Apache-2.0
// "Scan on" in the window menu over fake adapters: what it offers, that only
// answers through a chosen adapter are listed, and the choice remembered for
// the next run, or given up for every adapter when its adapter is gone.
// Replies come over loopback, so the adapter whose index is loopback's is
// the one they arrive through.
#include <QClipboard>
#include <QMenu>
#include <QNetworkInterface>
#include <QPushButton>
#include <QTimer>

#include "app/diagnosis_dialog.h"

#include "support/wait.h"
#include "window_fixture.h"

namespace vantor::testing {
namespace {

using vantor::testing::NothingHappensFor;

const int Loopback = QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo"));
const int Elsewhere = Loopback + 1000;  // an index no arrival has

FakeAdapters TwoSegments()
{
    AdapterInfo down = Broadcasting(Ethernet({2, 0, 0, 0, 0, 3}, "10.1.1.1", "255.0.0.0"), "down0", Loopback + 2000);
    down.isUp = false;
    return FakeAdapters({Broadcasting(Ethernet({PcMac.begin(), PcMac.end()}, "198.51.100.10", "255.255.255.0"),
                                      "near0", Loopback),
                         Broadcasting(Ethernet({2, 0, 0, 0, 0, 2}, "192.0.2.10", "255.255.255.0"), "far1", Elsewhere),
                         down});
}

class ScanOn : public WindowTest {
protected:
    void Open()
    {
        MainWindow& w = MakeWindow(TwoSegments());
        QSignalSpy listening(network.get(), &NetworkRuntime::listening);
        ASSERT_TRUE(w.Initialise());
        w.show();
        ASSERT_TRUE(listening.count() > 0 || listening.wait(15000));
    }

    struct Entry {
        QString text;
        bool checked = false;
        friend bool operator==(const Entry&, const Entry&) = default;
        friend std::ostream& operator<<(std::ostream& os, const Entry& e)
        {
            return os << e.text.toStdString() << (e.checked ? " [x]" : " [ ]");
        }
    };

    // Opens the window menu with F10, notes the "Scan on" entries, and
    // chooses the one whose text starts with `choose`, if given.
    std::vector<Entry> ScanOnMenu(const QString& choose = {})
    {
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        std::vector<Entry> entries;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return;
            QMenu* scanOn = nullptr;
            for (QAction* a : menu->actions()) {
                if (a->text() == "Scan &on") scanOn = a->menu();
            }
            QAction* chosen = nullptr;
            if (scanOn != nullptr) {
                for (QAction* a : scanOn->actions()) {
                    if (a->isSeparator()) continue;
                    entries.push_back({a->text(), a->isChecked()});
                    if (!choose.isEmpty() && a->text().startsWith(choose)) chosen = a;
                }
            }
            menu->close();
            if (chosen != nullptr) chosen->trigger();
        });
        QTest::keyClick(window.get(), Qt::Key_F10);
        return entries;
    }

    // Opens the window menu with F10 and triggers the entry with that text.
    void TriggerWindowMenu(const QString& text)
    {
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return;
            QAction* chosen = nullptr;
            for (QAction* a : menu->actions()) {
                if (a->text() == text) chosen = a;
            }
            menu->close();
            if (chosen != nullptr) chosen->trigger();
        });
        QTest::keyClick(window.get(), Qt::Key_F10);
    }

    int ListedAfterAnAnswer()
    {
        WaitForScanEnd();
        QTest::mouseClick(Control(ui::templates::main_window::ScanButton), Qt::LeftButton);
        Answer(1, {198, 51, 100, 21});
        // An answer that counts is listed within a batch; one that does not
        // must stay out for good.
        (void)WaitUntil([&] { return Rows() > 0; }, 1000);
        return Rows();
    }
};

TEST_F(ScanOn, OffersEveryAdapterThatCanBroadcastAndListsOnlyWhatTheChosenOnesHear)
{
    Open();
    using E = Entry;
    EXPECT_EQ(ScanOnMenu(), (std::vector<Entry>{E{"&All adapters", true}, E{"near0 \u2013 198.51.100.10", false},
                                                E{"far1 \u2013 192.0.2.10", false}}))
        << "an adapter that is down is not offered";
    EXPECT_EQ(ListedAfterAnAnswer(), 1);

    ScanOnMenu("far1");
    EXPECT_EQ(network->adapterChoice(), AdapterChoice{{"far1"}});
    EXPECT_EQ(ScanAdapters::SavedNames(), QStringList{"far1"});
    EXPECT_EQ(ListedAfterAnAnswer(), 0) << "an answer through an adapter not chosen";
    EXPECT_TRUE(NothingHappensFor(200, [&] { return Rows() > 0; }));

    ScanOnMenu("near0");
    EXPECT_EQ(network->adapterChoice(), (AdapterChoice{{"far1", "near0"}}));
    EXPECT_EQ(ScanAdapters::SavedNames(), (QStringList{"far1", "near0"}));
    EXPECT_EQ(ListedAfterAnAnswer(), 1);
    EXPECT_EQ(ScanOnMenu(), (std::vector<Entry>{E{"&All adapters", false}, E{"near0 \u2013 198.51.100.10", true},
                                                E{"far1 \u2013 192.0.2.10", true}}));

    // Untick both: every adapter again, and nothing left remembered.
    ScanOnMenu("near0");
    ScanOnMenu("far1");
    EXPECT_TRUE(network->adapterChoice().everyAdapter());
    EXPECT_TRUE(ScanAdapters::SavedNames().isEmpty());
    ScanOnMenu("far1");
    ScanOnMenu("&All adapters");
    EXPECT_TRUE(network->adapterChoice().everyAdapter());
    EXPECT_TRUE(ScanAdapters::SavedNames().isEmpty());
    EXPECT_TRUE(ui::MessageBox::TakeRecorded().empty());
}

// An answer through an adapter "Scan on" leaves out explains an empty list:
// the window says so once in the run, with the fix in the window's own
// terms, and the whole report is one menu entry away, ready to copy.
TEST_F(ScanOn, AnswersThroughAnAdapterLeftOutAreToldOnceAndReportedOnRequest)
{
    Open();
    WaitForScanEnd();
    EXPECT_TRUE(ui::MessageBox::TakeRecorded().empty()) << "an empty list that nothing explains says nothing";
    ScanOnMenu("far1");
    EXPECT_EQ(ListedAfterAnAnswer(), 0);
    WaitForScanEnd();
    auto boxes = ui::MessageBox::TakeRecorded();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, ui::MessageBox::Icon::Warning);
    EXPECT_TRUE(boxes[0].text.startsWith("1 answer came in through near0, which \"Scan on\" leaves out.\n\n"))
        << boxes[0].text.toStdString();
    EXPECT_TRUE(boxes[0].text.contains("tick near0 under \"Scan on\" in the window menu, or choose \"All adapters\""))
        << boxes[0].text.toStdString();

    EXPECT_EQ(ListedAfterAnAnswer(), 0);
    WaitForScanEnd();
    EXPECT_TRUE(ui::MessageBox::TakeRecorded().empty()) << "told once in a run";

    TriggerWindowMenu("&Diagnose...");
    DiagnosisDialog* dialog = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (dialog = window->findChild<DiagnosisDialog*>()) != nullptr; }, 5000));
    const QString report = dialog->reportText();
    EXPECT_TRUE(report.contains("0 devices answered")) << report.toStdString();
    EXPECT_TRUE(report.contains("1. 1 answer came in through near0, which \"Scan on\" leaves out")) << report.toStdString();
    QPushButton* copy = nullptr;
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        if (b->text() == "&Copy") copy = b;
    }
    ASSERT_NE(copy, nullptr);
    QGuiApplication::clipboard()->clear();
    copy->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), report);
}

TEST_F(ScanOn, TheNextRunScansOnTheRememberedAdaptersOrOnAllWhenTheyAreGone)
{
    const std::vector<int> none;
    const struct {
        const char* why;
        QStringList saved;
        bool every;
        std::vector<int> sendThrough;
        QStringList said;  // what the window's box says of the adapters away
    } cases[] = {
        {"one remembered", {"far1"}, false, {Elsewhere}, {}},
        {"two remembered", {"near0", "far1"}, false, {Loopback, Elsewhere}, {}},
        {"one of two gone", {"usb7", "near0"}, false, {Loopback}, {}},
        {"the remembered one gone", {"usb7"}, true, none, {"is not there: usb7."}},
        {"the remembered one down, with why", {"down0"}, true, none,
         {"cannot be used now: down0 (the adapter is down)."}},
        {"nothing remembered", {}, true, none, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        window.reset();
        replyPort = FreeUdpPort();
        ScanAdapters::SaveNames(c.saved);
        Open();
        EXPECT_EQ(network->adapterChoice(), AdapterChoice{c.saved}) << "kept for when the adapter is back";
        EXPECT_EQ(network->resolvedChoice().everyAdapter, c.every);
        EXPECT_EQ(network->resolvedChoice().sendThrough, c.sendThrough);
        const auto boxes = ui::MessageBox::TakeRecorded();
        ASSERT_EQ(boxes.size(), c.said.isEmpty() ? 0u : 1u);
        for (const QString& name : c.said) EXPECT_TRUE(boxes.front().text.contains(name)) << boxes.front().text.toStdString();
        EXPECT_EQ(ScanAdapters::SavedNames(), c.saved);
    }
}

// The chosen adapter is away (unplugged, asleep): scans go out on every
// adapter, the window says so once, and "Scan on" keeps it ticked; plugged in
// again under a new index, it is used again without a restart.
TEST_F(ScanOn, AChosenAdapterThatIsAwayStaysChosenUntilItIsBack)
{
    const auto present = TwoSegments().List();
    const AdapterInfo near0 = present->at(0);
    AdapterInfo far1 = present->at(1);
    ScanAdapters::SaveNames({"far1"});
    MakeWindow(FakeAdapters({near0}));
    QSignalSpy listening(network.get(), &NetworkRuntime::listening);
    ASSERT_TRUE(window->Initialise());
    window->show();
    ASSERT_TRUE(listening.count() > 0 || listening.wait(15000));

    EXPECT_EQ(ListedAfterAnAnswer(), 1) << "every adapter meanwhile, loopback's among them";
    const auto boxes = ui::MessageBox::TakeRecorded();
    ASSERT_EQ(boxes.size(), 1u) << "said once, not at every scan";
    EXPECT_TRUE(boxes.front().text.contains("far1")) << boxes.front().text.toStdString();
    using E = Entry;
    EXPECT_EQ(ScanOnMenu(), (std::vector<Entry>{E{"&All adapters", false}, E{"near0 \u2013 198.51.100.10", false},
                                                E{"far1 (not there)", true}}));

    far1.interfaceIndex = Elsewhere + 1;  // back, under a new index
    adapterSource->SetList({near0, far1});
    EXPECT_EQ(ListedAfterAnAnswer(), 0) << "the chosen adapter alone again";
    EXPECT_EQ(network->resolvedChoice().sendThrough, std::vector<int>{Elsewhere + 1});
    EXPECT_TRUE(ui::MessageBox::TakeRecorded().empty());
    EXPECT_EQ(ScanAdapters::SavedNames(), QStringList{"far1"});
}

}  // namespace
}  // namespace vantor::testing
