// SPDX-License-Identifier: Apache-2.0
// The window as a keyboard and screen-reader user meets it: Tab into a
// filled list, the keys that move between devices, menus opened from the
// keyboard, and the end of a scan told to whatever has the focus.
#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTextLayout>
#include <QGlyphRun>
#include <QTimer>

#include <functional>

#include "support/wait.h"
#include "ui/announce.h"
#include "window_fixture.h"

namespace vantor::testing {
namespace {

namespace ids = ui::templates::main_window;

// What a screen reader reads of a control when told that it changed.
QString Description(QWidget* w)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face != nullptr ? face->text(QAccessible::Description) : QString();
}

class Keyboard : public WindowTest {
protected:
    // Devices listed, the scan over, the focus on Scan and nothing selected.
    void OpenWithDevices(const std::vector<std::pair<std::array<std::uint8_t, 4>, std::string>>& devices)
    {
        OpenWindow();
        std::uint8_t index = 1;
        for (const auto& [address, name] : devices) Answer(index++, address, name);
        ASSERT_TRUE(WaitUntil([&] { return Rows() == static_cast<int>(devices.size()); }));
        WaitForScanEnd();
        ui::MessageBox::TakeRecorded();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        Control(ids::ScanButton)->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(window->deviceList()->selectionModel()->selectedRows().isEmpty());
    }
    void TabIntoTheList()
    {
        QWidget* quit = Control(ids::QuitButton);
        quit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(quit, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), window->deviceList());
    }
    int SelectedRow() const
    {
        const QModelIndexList rows = window->deviceList()->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.front().row() : -1;
    }
};

std::vector<std::pair<std::array<std::uint8_t, 4>, std::string>> Fleet(int count)
{
    const char* names[] = {"Pump house", "Barn", "Gate", "Silo", "Mill"};
    std::vector<std::pair<std::array<std::uint8_t, 4>, std::string>> fleet;
    for (int i = 0; i < count; ++i) {
        fleet.push_back({{198, 51, 100, static_cast<std::uint8_t>(20 + i)},
                         std::string(names[i % 5]) + " " + std::to_string(i)});
    }
    return fleet;
}

// Tab into a list that already holds devices selects a row at once, and each
// key then goes to the expected device, never sideways.
TEST_F(Keyboard, TabIntoAFilledListThenEachKeyChoosesADevice)
{
    OpenWithDevices(Fleet(20));
    QTableView* list = window->deviceList();
    struct Step {
        const char* keys;
        std::function<void()> press;
        int row;
        bool orFurther = false;  // a page: at least that row, never the last
    };
    const auto key = [list](Qt::Key k) { return [list, k] { QTest::keyClick(list, k); }; };
    const auto type = [list](const char* text) { return [list, text] { QTest::keyClicks(list, text); }; };
    const int lastVisible = list->rowAt(list->viewport()->height() - 1);
    ASSERT_GT(lastVisible, 0);
    ASSERT_LT(lastVisible, 19) << "the list scrolls";
    const Step steps[] = {
        {"Down", key(Qt::Key_Down), 1},
        {"End", key(Qt::Key_End), 19},
        {"Home", key(Qt::Key_Home), 0},
        {"Right", key(Qt::Key_Right), 0},
        {"Page Down", key(Qt::Key_PageDown), lastVisible, true},
        {"Page Up", key(Qt::Key_PageUp), 0},
        {"a name typed", type("sil"), 3},
        {"Down", key(Qt::Key_Down), 4},
        {"its first letter", type("s"), 8},
        {"the same letter again", type("s"), 13},
        {"Home", key(Qt::Key_Home), 0},
        {"an address typed", type("198.51.100.3"), 10},
        {"Left", key(Qt::Key_Left), 10},
    };
    // Typing stays one search however slowly the machine runs; only a move
    // between rows starts a new one.
    const int interval = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(600000);
    TabIntoTheList();
    EXPECT_EQ(SelectedRow(), 0) << "the first row, selected on Tab";
    for (const Step& step : steps) {
        SCOPED_TRACE(step.keys);
        step.press();
        if (step.orFurther) {
            EXPECT_GE(SelectedRow(), step.row);
            EXPECT_LT(SelectedRow(), 19);
        } else {
            EXPECT_EQ(SelectedRow(), step.row);
        }
        EXPECT_EQ(list->horizontalScrollBar()->value(), 0) << "never sideways";
    }
    QApplication::setKeyboardInputInterval(interval);

    // Back out and in again: the row chosen stays the one selected.
    Control(ids::ScanButton)->setFocus(Qt::TabFocusReason);
    TabIntoTheList();
    EXPECT_EQ(SelectedRow(), 10);
}

// The menu opened from the keyboard, what its active item is, and whether a
// screen reader was told of that item.
struct KeyboardMenu {
    QStringList items;
    QString active;
    bool activeWhenShown = false;
};

class KeyboardMenus : public Keyboard {
protected:
    KeyboardMenu MenuFrom(QWidget* target, const std::function<void()>& open)
    {
        KeyboardMenu seen;
        bool shown = false;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (menu == nullptr) return;
            // A menu from the pointer keeps none active: give up after a while.
            if (menu->activeAction() == nullptr && ++idleTurns < 50) return;
            poll.stop();
            shown = true;
            for (QAction* a : menu->actions()) {
                if (!a->isSeparator()) seen.items << a->text();
            }
            if (menu->activeAction() != nullptr) seen.active = menu->activeAction()->text();
            // Shown with it active: the menu itself reports the item to screen readers.
            seen.activeWhenShown = menu->isVisible() && menu->activeAction() != nullptr;
            menu->close();
        });
        idleTurns = 0;
        QApplication::setActiveWindow(target->window());
        EXPECT_TRUE(QTest::qWaitForWindowActive(target->window()));
        poll.start();
        open();
        EXPECT_TRUE(WaitUntil([&] { return shown; }));
        return seen;
    }
    int idleTurns = 0;
};

// Each way of opening a menu from the keyboard leaves its first item active,
// and says so; a right-click leaves the choice to the pointer.
TEST_F(KeyboardMenus, EachWayOfOpeningAMenuFromTheKeyboardActivatesItsFirstItem)
{
    OpenWithDevices(Fleet(3));
    QTableView* list = window->deviceList();
    QWidget* scan = Control(ids::ScanButton);
    const auto press = [](QWidget* w, QKeyCombination k) {
        return [w, k] { QTest::keyClick(w, k.key(), k.keyboardModifiers()); };
    };
    struct Case {
        const char* way;
        QWidget* focus;
        std::function<void()> open;
        QString active;  // empty: none
    };
    const QString deviceFirst = "Open web page or set IP address...";
    const QString windowFirst = "Mi&nimize";
    const Case cases[] = {
        {"menu key in the list", list, press(list, QKeyCombination(Qt::Key_Menu)), deviceFirst},
        {"Shift+F10 in the list", list, press(list, Qt::SHIFT | Qt::Key_F10), deviceFirst},
        {"F10 in the list", list, press(list, QKeyCombination(Qt::Key_F10)), windowFirst},
        {"menu key on Scan", scan, press(scan, QKeyCombination(Qt::Key_Menu)), windowFirst},
        {"Shift+F10 on Scan", scan, press(scan, Qt::SHIFT | Qt::Key_F10), windowFirst},
        {"right-click in the list", list, [list] { emit list->customContextMenuRequested({10, 10}); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        c.focus->setFocus(Qt::TabFocusReason);
        window->deviceList()->selectRow(1);
        const KeyboardMenu menu = MenuFrom(c.focus, c.open);
        ASSERT_FALSE(menu.items.isEmpty());
        EXPECT_EQ(menu.active, c.active);
        EXPECT_EQ(menu.activeWhenShown, !c.active.isEmpty());
    }
    // Tab in, and the menu key works at once.
    Control(ids::QuitButton)->setFocus(Qt::TabFocusReason);
    list->clearSelection();
    TabIntoTheList();
    EXPECT_EQ(MenuFrom(list, press(list, QKeyCombination(Qt::Key_Menu))).active, deviceFirst);
    EXPECT_TRUE(ui::MessageBox::TakeRecorded().empty());
}

// The end of a scan is told where the focus is, with the number found.
TEST_F(Keyboard, TheEndOfAScanIsToldToTheFocusedControl)
{
    OpenWithDevices(Fleet(2));
    QWidget* refresh = Control(ids::RefreshButton);
    refresh->setFocus(Qt::TabFocusReason);
    QTest::keyClick(refresh, Qt::Key_Space);
    ASSERT_FALSE(window->scanCompleted());
    Answer(1, {198, 51, 100, 20});
    Answer(2, {198, 51, 100, 21});
    Answer(3, {198, 51, 100, 22});
    WaitForScanEnd();
    EXPECT_EQ(Description(refresh), "Scan complete. Devices found: 3");
    EXPECT_EQ(ui::OwnDescription(refresh), "") << "the button's own description is kept apart";
}

// The glyphs a text is drawn with in that font.
QList<quint32> Glyphs(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<quint32> glyphs;
    for (const QGlyphRun& run : layout.glyphRuns()) glyphs += run.glyphIndexes();
    return glyphs;
}

// A name in a script whose letters join is drawn joined in the list, not
// as a row of letters each standing alone.
TEST_F(Keyboard, NamesInAJoiningScriptAreDrawnShaped)
{
    const QString gate = QString::fromUtf8("\u0628\u0648\u0627\u0628\u0629");  // "gate"
    OpenWithDevices({{{198, 51, 100, 20}, gate.toStdString()}});
    QTableView* list = window->deviceList();
    const QModelIndex name = window->deviceModel().index(0, 1);
    ASSERT_EQ(name.data().toString(), gate);
    QList<quint32> alone;
    for (const QChar letter : gate) alone += Glyphs(QString(letter), list->font());
    const QList<quint32> inTheList = Glyphs(gate, list->font());
    ASSERT_FALSE(inTheList.isEmpty());
    if (Glyphs(gate, QFont(list->font().family())) == alone) GTEST_SKIP() << "no face here joins these letters";
    EXPECT_NE(inTheList, alone) << "drawn as letters standing alone";
}

}  // namespace
}  // namespace vantor::testing
