// SPDX-License-Identifier: Apache-2.0
// What a double-click and the right-click menu do for a listed device.
#include <QContextMenuEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QUrl>

#include "app/application.h"
#include "dialogs/link_test_dialog.h"
#include "dialogs/ping_test_dialog.h"
#include "dialogs/set_address_dialog.h"
#include "dialogs/set_address_dialog_template.h"
#include "dialogs/version_dialog.h"
#include "dialogs/version_dialog_template.h"
#include "support/prompt_answers.h"
#include "support/wait.h"
#include "window_fixture.h"

namespace vantor::testing {
namespace {

using Box = ui::MessageBox;

// The desktop's opener for one scheme while it lives. Without one, the
// offscreen platform opens nothing, as a desktop without xdg-open.
class UrlCatcher : public QObject {
    Q_OBJECT
public slots:
    void Open(const QUrl& url) { opened.push_back(url.toString()); }

public:
    explicit UrlCatcher(QString scheme = QStringLiteral("https")) : scheme_(std::move(scheme))
    {
        QDesktopServices::setUrlHandler(scheme_, this, "Open");
    }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(scheme_); }
    std::vector<QString> opened;

private:
    QString scheme_;
};

// Runs `act` on the dialog of that class once it runs modally; false in
// `*seen` when some other window came up instead.
template <class Dialog>
void WhenOpen(std::function<void(Dialog&)> act, bool* seen)
{
    *seen = false;
    QTimer::singleShot(0, [act, seen] {
        if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            *seen = true;
            act(*d);
        }
    });
}

class DeviceActions : public WindowTest {
protected:
    // A window with devices listed and its first scan over.
    void OpenWithDevices()
    {
        OpenWindow();
        Answer(7, {198, 51, 100, 77}, "Local");  // in the PC's subnet
        Answer(8, {10, 0, 0, 7}, "Foreign");
        ASSERT_TRUE(WaitUntil([&] { return Rows() == 2; }));
        WaitForScanEnd();
        TakeRequests();
        Box::TakeRecorded();
    }
    void Select(int row) { window->deviceList()->selectRow(row); }
    void DoubleClick(int row)
    {
        QTableView* list = window->deviceList();
        DoubleClickAt(list->visualRect(window->deviceModel().index(row, 1)).center());
    }
    void DoubleClickAt(QPoint where)
    {
        QWidget* viewport = window->deviceList()->viewport();
        // The first click of the two, then the second as a double-click.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, where);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, where);
    }
    // The offscreen platform gives the activation back to no window when a
    // menu closes; a window system gives it back to the window.
    void Activate()
    {
        QApplication::setActiveWindow(window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->deviceList()->setFocus(Qt::OtherFocusReason);
    }
    QPoint BelowTheRows() const
    {
        return window->deviceList()->viewport()->rect().bottomLeft() + QPoint(5, -5);
    }
};

TEST_F(DeviceActions, ALocalDeviceOpensItsWebPagesWhateverTheColumnOrder)
{
    OpenWithDevices();
    UrlCatcher urls;
    // The MAC heading dragged in front of the address: the display only.
    window->deviceList()->horizontalHeader()->moveSection(2, 0);
    Select(0);
    DoubleClick(0);
    ASSERT_EQ(urls.opened.size(), 1u);
    EXPECT_EQ(urls.opened[0], "https://198.51.100.77");
    EXPECT_TRUE(Box::TakeRecorded().empty()) << "no question for a local device";
}

// Both openers, with the desktop's opener and without: the address opened
// and nothing said, or a box that says which page could not be opened and
// gives its address to open by hand.
TEST_F(DeviceActions, AnOpenerWithoutTheDesktopsProgramSaysWhereToGoByHand)
{
    OpenWithDevices();
    ASSERT_FALSE(Application::ManualPath().isEmpty());
    const QString manual = QUrl::fromLocalFile(Application::ManualPath()).toString();
    struct Case {
        const char* opener;
        QString scheme;
        QString address;
        QString says;
        QWidget* owner;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"F1", "file", manual, "The manual could not be opened", nullptr, [] { Application::OnHelp(); }},
        {"double-click on a local device", "https", "https://198.51.100.77",
         "The device's web page could not be opened", window.get(), [&] {
             Select(0);
             DoubleClick(0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        {
            UrlCatcher opener(c.scheme);
            c.act();
            EXPECT_EQ(opener.opened, std::vector<QString>{c.address});
            EXPECT_TRUE(Box::TakeRecorded().empty()) << "nothing said when the page opens";
        }
        c.act();
        const auto boxes = Box::TakeRecorded();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].text.startsWith(c.says)) << boxes[0].text.toStdString();
        EXPECT_TRUE(boxes[0].text.endsWith(QStringLiteral("by hand:\n") + c.address)) << boxes[0].text.toStdString();
        EXPECT_EQ(boxes[0].icon, Box::Icon::Warning);
        EXPECT_EQ(boxes[0].caption, Box::ApplicationName());
        if (c.owner != nullptr) {
            EXPECT_EQ(boxes[0].owner, c.owner);
        }
    }
}

TEST_F(DeviceActions, AForeignDeviceIsOfferedANewAddress)
{
    OpenWithDevices();
    UrlCatcher urls;
    Select(1);

    // No: nothing more.
    Box::ResetSeam();
    Box::SetNextAnswer(Box::Answer::No);
    DoubleClick(1);
    auto boxes = Box::TakeRecorded();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "Subnet mismatch.\rYour PC's IP address is not in the \rsame subnet as the QX9400's IP address.\r\rDo "
              "you want to change the QX9400's IP address?");
    EXPECT_EQ(boxes[0].caption, "Warning");
    EXPECT_EQ(boxes[0].icon, Box::Icon::Question);
    EXPECT_EQ(boxes[0].buttons, Box::Buttons::YesNo);
    EXPECT_EQ(boxes[0].owner, window.get());
    EXPECT_TRUE(urls.opened.empty());

    // Yes, then Cancel in the dialog: filled from the row, and no new scan.
    Box::SetNextAnswer(Box::Answer::Yes);
    bool seen = false;
    QString shownAddress;
    WhenOpen<dialogs::SetAddressDialog>(
        [&](dialogs::SetAddressDialog& d) {
            shownAddress = d.controls().get<QLineEdit>(ui::templates::set_address_dialog::BridgeAddress)->text();
            EXPECT_EQ(d.deviceMac, DeviceMac(8));
            EXPECT_EQ(d.devicePassword, "pw-8");
            d.reject();
        },
        &seen);
    DoubleClick(1);
    EXPECT_TRUE(seen);
    EXPECT_EQ(shownAddress, "10.0.0.7");
    EXPECT_TRUE(window->scanCompleted());
    EXPECT_TRUE(NothingHappensFor(50, [&] { return requests.hasPendingDatagrams(); }));

    // Yes, DHCP, OK and the right password: the request leaves and a scan starts at once.
    Box::SetNextAnswer(Box::Answer::Yes);
    PromptAnswers prompts{{"pw-8"}};
    WhenOpen<dialogs::SetAddressDialog>(
        [&](dialogs::SetAddressDialog& d) {
            QTest::mouseClick(d.controls()[ui::templates::set_address_dialog::ObtainAutomatic], Qt::LeftButton);
            QTest::mouseClick(d.controls()[ui::templates::set_address_dialog::OkButton], Qt::LeftButton);
        },
        &seen);
    DoubleClick(1);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(window->scanCompleted()) << "a new scan runs";
    EXPECT_EQ(Rows(), 0);
    std::vector<Bytes> sent;
    ASSERT_TRUE(WaitUntil([&] {
        for (auto& r : TakeRequests()) sent.push_back(std::move(r));
        return sent.size() >= 3;
    }));
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].size(), 48u);
    EXPECT_EQ(sent[0], BuildSetAddressRequest(PcMac, DeviceMac(8), AddressMode::Dhcp, 0, 0));
    EXPECT_EQ(sent[1], BuildScanRequest(PcMac));
}

// Two devices answer with one MAC: the list shows it once, and the set
// address dialog names both and sends nothing.
TEST_F(DeviceActions, AMacTwoDevicesAnswerAsGetsNoNewAddress)
{
    OpenWindow();
    Answer(8, {10, 0, 0, 7}, "Foreign");
    Answer(8, {10, 0, 0, 9}, "Clone");
    Answer(9, {10, 0, 0, 10}, "After");  // loopback keeps the order: the clone came before
    ASSERT_TRUE(WaitUntil([&] { return Rows() == 2; }));
    WaitForScanEnd();
    TakeRequests();
    Box::TakeRecorded();
    Box::SetAnswerHook([](const Box::Request& r) { return r.buttons == Box::Buttons::Ok ? Box::Answer::Ok : Box::Answer::Yes; });

    bool seen = false;
    WhenOpen<dialogs::SetAddressDialog>(
        [&](dialogs::SetAddressDialog& d) {
            QTest::mouseClick(d.controls()[ui::templates::set_address_dialog::ObtainAutomatic], Qt::LeftButton);
            QTest::mouseClick(d.controls()[ui::templates::set_address_dialog::OkButton], Qt::LeftButton);
            EXPECT_TRUE(d.isVisible()) << "refused, the dialog stays";
            d.reject();
        },
        &seen);
    Select(0);
    DoubleClick(0);
    EXPECT_TRUE(seen);
    const auto boxes = Box::TakeRecorded();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].text.startsWith("Subnet mismatch."));
    EXPECT_EQ(boxes[1].text, "2 devices answer as 00:0A:1B:2C:3D:08:\rForeign at 10.0.0.7 (serial number SN-8)\r"
                             "Clone at 10.0.0.9 (serial number SN-8)\r\rA new address would reach every one of them, "
                             "so none is sent. Give each device its own MAC address first.");
    EXPECT_TRUE(window->scanCompleted()) << "nothing sent, so no new scan";
    EXPECT_TRUE(NothingHappensFor(50, [&] { return requests.hasPendingDatagrams(); }));

    // The tests change nothing: they open after a word about the clash.
    const QString both = "2 devices answer as 00:0A:1B:2C:3D:08:\rForeign at 10.0.0.7 (serial number SN-8)\r"
                         "Clone at 10.0.0.9 (serial number SN-8)\r\rThe test goes to every one of them; the answer "
                         "shown is the first to come.";
    WhenOpen<dialogs::PingTestDialog>([](dialogs::PingTestDialog& d) { d.reject(); }, &seen);
    window->OnPingTest();
    EXPECT_TRUE(seen);
    WhenOpen<dialogs::LinkTestDialog>([](dialogs::LinkTestDialog& d) { d.reject(); }, &seen);
    window->OnLinkTest();
    EXPECT_TRUE(seen);
    const auto said = Box::TakeRecorded();
    ASSERT_EQ(said.size(), 2u);
    for (const auto& box : said) {
        EXPECT_EQ(box.text, both);
        EXPECT_EQ(box.icon, Box::Icon::Warning);
    }

    // Another device's tests say nothing of it.
    Select(1);
    WhenOpen<dialogs::PingTestDialog>([](dialogs::PingTestDialog& d) { d.reject(); }, &seen);
    window->OnPingTest();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(Box::TakeRecorded().empty());
}

// Neither a double-click nor a right-click does anything during a scan or
// without a selected row.
TEST_F(DeviceActions, IgnoredWhileScanningOrWithNothingSelected)
{
    OpenWindow();
    Answer(8, {10, 0, 0, 7});
    ASSERT_TRUE(WaitUntil([&] { return Rows() == 1; }));
    UrlCatcher urls;
    struct Case {
        const char* when;
        bool scanning;
        bool selected;
    };
    for (const Case& c : {Case{"during the scan", true, true}, Case{"no row selected", false, false}}) {
        SCOPED_TRACE(c.when);
        if (!c.scanning) WaitForScanEnd();
        ASSERT_EQ(window->scanCompleted(), !c.scanning);
        if (c.selected) {
            DoubleClick(0);
        } else {
            Select(0);
            DoubleClickAt(BelowTheRows());  // leaves nothing selected
            ASSERT_TRUE(window->deviceList()->selectionModel()->selectedRows().isEmpty());
        }
        window->OnDeviceRightClick();  // a menu would block here
        if (!c.selected) {
            // Commands reach the window only from the menu; with no row they do nothing.
            window->OnShowVersion();
            window->OnPingTest();
            window->OnLinkTest();
        }
        EXPECT_TRUE(Box::TakeRecorded().empty());
        EXPECT_TRUE(urls.opened.empty());
    }
}

TEST_F(DeviceActions, TheMenuOpensEachToolForTheSelectedDevice)
{
    OpenWithDevices();
    window->deviceList()->horizontalHeader()->moveSection(2, 0);
    Select(1);

    QStringList items;
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (auto* a : menu->actions()) items << a->text();
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    emit window->deviceList()->customContextMenuRequested({10, 10});
    EXPECT_EQ(items, (QStringList{"Open web page or set IP address...", "Show version", "ICMP ping test",
                                  "Comm connection test"}));

    bool seen = false;
    WhenOpen<dialogs::VersionDialog>(
        [](dialogs::VersionDialog& d) {
            namespace v = ui::templates::version_dialog;
            EXPECT_EQ(d.controls().get<QLineEdit>(v::FirmwareVersion)->text(), "V2.10.8");
            EXPECT_EQ(d.controls().get<QLineEdit>(v::SerialNumber)->text(), "SN-8");
            EXPECT_EQ(d.controls().get<QLineEdit>(v::MacAddress)->text(), "00:0A:1B:2C:3D:08");
            d.reject();
        },
        &seen);
    window->OnShowVersion();
    EXPECT_TRUE(seen);

    WhenOpen<dialogs::PingTestDialog>(
        [](dialogs::PingTestDialog& d) {
            EXPECT_EQ(d.deviceAddress, 0x0A000007u);  // 10.0.0.7
            EXPECT_EQ(d.deviceMac, DeviceMac(8));
            d.reject();
        },
        &seen);
    window->OnPingTest();
    EXPECT_TRUE(seen);

    WhenOpen<dialogs::LinkTestDialog>(
        [](dialogs::LinkTestDialog& d) {
            EXPECT_EQ(d.deviceMac, DeviceMac(8));
            d.reject();
        },
        &seen);
    window->OnLinkTest();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(NothingHappensFor(50, [&] { return requests.hasPendingDatagrams(); }))
        << "opening a tool sends nothing by itself";
}

// Runs `act` on the popup menu once it shows with `ready` holding, and
// returns whether it did.
bool WithMenu(const std::function<bool(QMenu&)>& ready, const std::function<void(QMenu&)>& act,
              const std::function<void()>& open)
{
    bool done = false;
    auto* poll = new QTimer;
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || !ready(*menu)) return;
        poll->stop();
        done = true;
        act(*menu);
    });
    poll->start();
    open();
    EXPECT_TRUE(WaitUntil([&] { return done; }));
    delete poll;
    return done;
}

// Every way to the double-click's action from the keyboard and the device
// menu: a local device's pages open, a foreign device is asked about, and
// no scan starts, as it would for Enter.
TEST_F(DeviceActions, KeysAndTheMenuDoWhatADoubleClickDoes)
{
    OpenWithDevices();
    UrlCatcher urls;
    QTableView* list = window->deviceList();
    const auto firstItemByKeyboard = [&](QKeyCombination key) {
        return [this, list, key] {
            Activate();
            WithMenu([](QMenu& m) { return m.activeAction() != nullptr; },
                     [](QMenu& m) { QTest::keyClick(&m, Qt::Key_Return); },
                     [&] { QTest::keyClick(list, key.key(), key.keyboardModifiers()); });
        };
    };
    struct Way {
        const char* name;
        std::function<void()> act;
    };
    const Way ways[] = {
        {"Ctrl+Return",
         [&] {
             Activate();
             QTest::keyClick(list, Qt::Key_Return, Qt::ControlModifier);
         }},
        {"Ctrl+Enter on the keypad",
         [&] {
             Activate();
             QTest::keyClick(list, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
         }},
        {"menu key, Enter", firstItemByKeyboard(QKeyCombination(Qt::Key_Menu))},
        {"Shift+F10, Enter", firstItemByKeyboard(Qt::SHIFT | Qt::Key_F10)},
        {"right-click, a click on the first item",
         [&] {
             WithMenu([](QMenu&) { return true; },
                      [](QMenu& m) {
                          QTest::mouseClick(&m, Qt::LeftButton, {}, m.actionGeometry(m.actions().front()).center());
                      },
                      [&] { emit list->customContextMenuRequested({10, 10}); });
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);

        Select(0);
        way.act();
        EXPECT_EQ(urls.opened, std::vector<QString>{"https://198.51.100.77"});
        urls.opened.clear();
        EXPECT_TRUE(Box::TakeRecorded().empty());

        Select(1);
        Box::ResetSeam();
        Box::SetNextAnswer(Box::Answer::No);
        way.act();
        const auto boxes = Box::TakeRecorded();
        ASSERT_EQ(boxes.size(), 1u) << "the question for a foreign device";
        EXPECT_EQ(boxes[0].icon, Box::Icon::Question);
        EXPECT_TRUE(urls.opened.empty());
        Box::AnswerEveryBoxWith(Box::Answer::Ok);

        EXPECT_TRUE(window->scanCompleted()) << "no scan started";
        EXPECT_EQ(Rows(), 2);
        EXPECT_TRUE(NothingHappensFor(20, [&] { return requests.hasPendingDatagrams(); }));
    }
    // Enter itself still means Scan, on the list as anywhere.
    Select(0);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(window->scanCompleted());
    EXPECT_TRUE(urls.opened.empty());
}

// The menu that a key opens, with where it opened; nothing when none did.
struct OpenedMenu {
    QStringList items;
    QPoint at;
};

// How a key for the focused control's menu reaches the window: as the key
// itself, or, where the window system turns the menu key into one, as a
// context menu request from the keyboard that comes first.
using MenuKey = std::function<void(QWidget* target)>;
MenuKey PressKey(QKeyCombination key)
{
    return [key](QWidget* target) { QTest::keyClick(target, key.key(), key.keyboardModifiers()); };
}
void KeyboardContextRequest(QWidget* target)
{
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
    QApplication::sendEvent(target, &request);
}

OpenedMenu MenuFrom(QWidget* target, const MenuKey& press)
{
    // The offscreen platform gives the activation back to no window when a
    // menu closes; a window system gives it back to the window.
    QApplication::setActiveWindow(target->window());
    EXPECT_TRUE(QTest::qWaitForWindowActive(target->window()));
    OpenedMenu opened;
    bool checked = false;
    QTimer::singleShot(0, [&] {
        checked = true;
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (auto* a : menu->actions()) {
                if (!a->isSeparator()) opened.items << a->text();
            }
            opened.at = menu->pos();
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    press(target);
    EXPECT_TRUE(WaitUntil([&] { return checked; }));
    return opened;
}

// The menu key and Shift+F10 in the list open the device menu of the
// selected row, just below it; elsewhere they open the window's menu, as F10
// does everywhere.
TEST_F(DeviceActions, MenuKeysOpenTheDeviceMenuOrTheWindowMenu)
{
    OpenWithDevices();
    QTableView* list = window->deviceList();
    Select(1);
    const QStringList deviceMenu{"Open web page or set IP address...", "Show version", "ICMP ping test",
                                 "Comm connection test"};
    const QRect row = list->visualRect(window->deviceModel().index(1, 0));
    const QPoint belowRow = list->viewport()->mapToGlobal(QPoint(0, row.bottom()));

    const std::pair<const char*, MenuKey> contextKeys[] = {
        {"menu key", PressKey(QKeyCombination(Qt::Key_Menu))},
        {"Shift+F10", PressKey(Qt::SHIFT | Qt::Key_F10)},
        {"the window system's request for the menu key", KeyboardContextRequest},
    };
    for (const auto& [name, key] : contextKeys) {
        SCOPED_TRACE(name);
        list->setFocus(Qt::TabFocusReason);
        const OpenedMenu opened = MenuFrom(list, key);
        EXPECT_EQ(opened.items, deviceMenu);
        EXPECT_LE((opened.at - belowRow).manhattanLength(), 2) << "below the row, wherever the pointer is";

        list->clearSelection();
        EXPECT_TRUE(MenuFrom(list, key).items.isEmpty()) << "no row, no device menu";
        Select(1);

        QWidget* scan = Control(ui::templates::main_window::ScanButton);
        scan->setFocus(Qt::TabFocusReason);
        const OpenedMenu windowMenu = MenuFrom(scan, key);
        EXPECT_TRUE(windowMenu.items.contains("&About Vantor...")) << "the window's menu";
        EXPECT_EQ(windowMenu.at, scan->mapToGlobal(QPoint(0, 0)));
    }
    for (QWidget* focus : {static_cast<QWidget*>(list), Control(ui::templates::main_window::QuitButton)}) {
        focus->setFocus(Qt::TabFocusReason);
        const OpenedMenu opened = MenuFrom(focus, PressKey(QKeyCombination(Qt::Key_F10)));
        EXPECT_TRUE(opened.items.contains("&About Vantor...")) << focus->objectName().toStdString();
        EXPECT_EQ(opened.at, window->mapToGlobal(QPoint(0, 0))) << "from the window's top left";
    }
    EXPECT_TRUE(Box::TakeRecorded().empty());
}

}  // namespace
}  // namespace vantor::testing

#include "device_actions_test.moc"
