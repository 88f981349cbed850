// SPDX-License-Identifier: Apache-2.0
// Every window and dialog, built as the tool builds it from its template: a
// screen reader finds a name for everything the focus can reach.
#include <QAccessible>
#include <QApplication>
#include <QProgressBar>
#include <QSet>
#include <QTableView>

#include <functional>
#include <memory>

#include "app/about_dialog.h"
#include "app/about_dialog_template.h"
#include "dialogs/link_test_dialog.h"
#include "dialogs/link_test_dialog_template.h"
#include "dialogs/password_dialog.h"
#include "dialogs/password_dialog_template.h"
#include "dialogs/ping_test_dialog.h"
#include "dialogs/ping_test_dialog_template.h"
#include "dialogs/set_address_dialog.h"
#include "dialogs/set_address_dialog_template.h"
#include "dialogs/version_dialog.h"
#include "dialogs/version_dialog_template.h"
#include "support/capturing_channel.h"
#include "window_fixture.h"

namespace vantor::testing {
namespace {

QString AccessibleName(QObject* o)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(o);
    return face == nullptr ? QString() : face->text(QAccessible::Name);
}

// What the focus can land on: by Tab or by a click, shown, not standing in
// for another widget.
std::vector<QWidget*> Focusable(QWidget& window)
{
    std::vector<QWidget*> found;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->focusPolicy() == Qt::NoFocus || w->focusProxy() != nullptr || !w->isVisibleTo(&window)) continue;
        if (w->window() != &window) continue;  // a combo's list, a window of its own
        found.push_back(w);
    }
    return found;
}

class Accessibility : public WindowTest {};

TEST_F(Accessibility, EveryFocusableControlOfEveryTemplateHasAName)
{
    CapturingChannel channel{{0x00, 0x1B, 0x21, 0x0A, 0x0B, 0x0C}, PcAdapters()};
    CapturingChannel noAdapters{{0x00, 0x1B, 0x21, 0x0A, 0x0B, 0x0C}, FakeAdapters::Failing()};
    struct Window {
        const ui::DialogTemplate* tmpl;
        const char* what;
        std::function<std::unique_ptr<QDialog>()> make;
    };
    const Window windows[] = {
        {&ui::templates::MainWindow, "main window", [&]() -> std::unique_ptr<QDialog> {
             // Not initialised: that starts the network; what it sets up is made with it.
             return std::make_unique<MainWindow>(*network);
         }},
        {&ui::templates::AboutDialog, "about box", [] { return std::make_unique<AboutDialog>(); }},
        {&ui::templates::SetAddressDialog, "set address, adapters listed",
         [&] { return std::make_unique<dialogs::SetAddressDialog>(channel); }},
        {&ui::templates::SetAddressDialog, "set address, no adapter",
         [&] { return std::make_unique<dialogs::SetAddressDialog>(noAdapters); }},
        {&ui::templates::PingTestDialog, "ping test",
         [&] { return std::make_unique<dialogs::PingTestDialog>(channel); }},
        {&ui::templates::LinkTestDialog, "link test",
         [&] { return std::make_unique<dialogs::LinkTestDialog>(channel); }},
        {&ui::templates::VersionDialog, "version", [] { return std::make_unique<dialogs::VersionDialog>(); }},
        {&ui::templates::PasswordDialog, "password", [] { return std::make_unique<dialogs::PasswordDialog>(); }},
    };
    MakeWindow();
    QSet<int> walked;
    for (const Window& w : windows) {
        SCOPED_TRACE(w.what);
        const std::unique_ptr<QDialog> dialog = w.make();
        if (auto* built = dynamic_cast<ui::TemplateDialog*>(dialog.get()); built && w.tmpl->id != 102) {
            built->EnsureInitialised();
        }
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(w.tmpl->caption));
        walked.insert(w.tmpl->id);
        const std::vector<QWidget*> focusable = Focusable(*dialog);
        EXPECT_FALSE(focusable.empty());
        for (QWidget* control : focusable) {
            EXPECT_FALSE(AccessibleName(control).trimmed().isEmpty())
                << control->metaObject()->className() << " " << control->objectName().toStdString();
        }
    }
    // Every template of the tool: About, the main window, version, ping, set address, link test, password.
    EXPECT_EQ(walked, (QSet<int>{100, 102, 248, 249, 252, 257, 258}));
    ui::MessageBox::TakeRecorded();
}

// The list is named, and so is each of its columns, by its heading.
TEST_F(Accessibility, TheDeviceListAndItsColumnsAreNamed)
{
    MainWindow& w = OpenWindow();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(w.deviceList());
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->text(QAccessible::Name).isEmpty());
    QAccessibleTableInterface* table = list->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->columnCount(), 3);
    const QStringList headings{"IP Address", "Device name", "Mac Address"};
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(table->columnDescription(column), headings[column]);
    }
}

// Controls that take no focus are still read: the progress bar by the
// label above it, and the window's children in the order they stand.
TEST_F(Accessibility, TheProgressBarIsNamedByItsLabelAndTheWindowReadsTopDown)
{
    MainWindow& w = OpenWindow();
    auto* bar = w.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    ASSERT_NE(bar, nullptr);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::ProgressBar);
    EXPECT_EQ(face->text(QAccessible::Name), "Scan progress");

    QAccessibleInterface* whole = QAccessible::queryAccessibleInterface(&w);
    ASSERT_NE(whole, nullptr);
    int previousTop = -1;
    int controls = 0;
    for (int i = 0; i < whole->childCount(); ++i) {
        auto* child = qobject_cast<QWidget*>(whole->child(i)->object());
        if (child == nullptr || child->isWindow()) continue;
        const QRect r = child->geometry();
        // Within a row (labels beside each other) a few pixels up are fine.
        EXPECT_GE(r.top() + r.height() / 2, previousTop) << child->objectName().toStdString();
        previousTop = r.top();
        ++controls;
    }
    EXPECT_GE(controls, 8);
    ui::MessageBox::TakeRecorded();
}

}  // namespace
}  // namespace vantor::testing
