// SPDX-License-Identifier: Apache-2.0
#include "ui/dialog_layout.h"

#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTableView>
#include <memory>

#include <gtest/gtest.h>

#include "app/about_dialog_template.h"
#include "app/main_window_template.h"
#include "dialogs/link_test_dialog_template.h"
#include "dialogs/password_dialog_template.h"
#include "dialogs/ping_test_dialog_template.h"
#include "dialogs/set_address_dialog_template.h"
#include "dialogs/version_dialog_template.h"
#include "ui/icon_button.h"

namespace vantor::ui {
namespace {

// The template as it is but in the dialog's own font, here one small enough
// that no text asks for more room than its rectangle.
DialogTemplate InSmallFont(QDialog& dialog, const DialogTemplate& tmpl)
{
    // The font has to be on the dialog before LayoutDialog measures any text. Callers write this
    // call as an argument of LayoutDialog, which guarantees it: arguments are evaluated before the
    // function's body runs.
    QFont font = dialog.font();
    font.setPixelSize(7);
    dialog.setFont(font);
    DialogTemplate copy = tmpl;
    // With no family named, the layout keeps the font the dialog already has. A family left in
    // would bring the template's own font back, and labels could then grow past the rectangles the
    // tests expect.
    copy.fontFamily = nullptr;
    return copy;
}

// Negative values are in the tables because the usual shortcut, adding a half and cutting off,
// goes wrong there: -1.5 would become -1 instead of -2.
TEST(DialogUnits, ConvertEachCoordinateRoundingHalvesAwayFromZero)
{
    struct Case {
        int base;
        int dlu;
        int pixels;
        const char* why;
    };
    // Across, a unit is base/4 pixels.
    const Case across[] = {
        {6, 0, 0, ""},      {6, 2, 3, "exact"},
        {6, 1, 2, "1.5"},   {6, 7, 11, "10.5"},
        {7, 1, 2, "1.75"},  {7, 3, 5, "5.25"},
        {6, -1, -2, "-1.5"}, {5, 234, 293, "292.5"},
    };
    for (const Case& c : across) {
        SCOPED_TRACE(testing::Message() << "base " << c.base << ", " << c.dlu << " DLU (" << c.why << ")");
        // Worked through: 7 DLU at base 6 is 42 / 4 = 10.5, so 11; 234 DLU at base 5 is 1170 / 4 =
        // 292.5, so 293. The 13 is the vertical base and has no part in the result.
        EXPECT_EQ((DialogUnits{c.base, 13}.ToPixelsX(c.dlu)), c.pixels);
    }
    // Down, a unit is base/8 pixels.
    const Case down[] = {
        {15, 8, 15, "exact"}, {15, 1, 2, "1.875"}, {12, 3, 5, "4.5"},
        {13, 4, 7, "6.5"},    {14, 5, 9, "8.75"},  {13, -4, -7, "-6.5"},
    };
    for (const Case& c : down) {
        SCOPED_TRACE(testing::Message() << "base " << c.base << ", " << c.dlu << " DLU (" << c.why << ")");
        // Worked through: 3 DLU at base 12 is 36 / 8 = 4.5, so 5; -4 DLU at base 13 is -52 / 8 =
        // -6.5, so -7. Here the horizontal base, 6, plays no part.
        EXPECT_EQ((DialogUnits{6, c.base}.ToPixelsY(c.dlu)), c.pixels);
    }
}

TEST(DialogUnits, WidthIsConvertedOnItsOwnNotAsTheDifferenceOfTwoEdges)
{
    // Down, y 115 gives 215.625, so 216, and cy 8 gives exactly 15. Converting the bottom edge
    // from 123 DLU gives 231, the same height, so only the width tells the two methods apart.
    const DialogUnits units{6, 15};
    // x 7 -> 10.5 -> 11 and cx 47 -> 70.5 -> 71: the right edge lies at 82,
    // where converting it from 54 DLU would give 81.
    EXPECT_EQ(units.ToPixels(DluRect{7, 115, 47, 8}), QRect(11, 216, 71, 15));
}

TEST(DialogUnits, AverageWidthOfAFixedPitchFontIsItsAdvance)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(13);
    // QFontInfo describes the font really in use, while QFont holds only what was asked for. With
    // a proportional substitute the M would be wider than the average and the comparison below
    // would mean nothing.
    if (!QFontInfo(font).fixedPitch()) GTEST_SKIP() << "no fixed-pitch font installed";
    const QFontMetrics metrics(font);
    const DialogUnits units = DialogUnits::FromFont(font);
    // In a fixed-pitch font every letter has the same advance, so whatever text the average is
    // taken over, it must equal that of a single M.
    EXPECT_EQ(units.baseX, metrics.horizontalAdvance(u'M'));
    // The vertical base is the height of the letters alone; the leading between lines is not part
    // of it.
    EXPECT_EQ(units.baseY, metrics.ascent() + metrics.descent());
}

// The main window laid out with the units of a 6 x 15 pixel font, worked out
// by hand: x * 6 / 4 and y * 15 / 8, each rounded, halves up.
TEST(LayoutDialog, PlacesTheMainWindowsControlsAtTheirPixelRectangles)
{
    QDialog dialog;
    // The units are passed in, so the rectangles below do not depend on the fonts installed. The
    // small font only keeps texts from widening their controls.
    const ControlMap controls = LayoutDialog(dialog, InSmallFont(dialog, templates::MainWindow), DialogUnits{6, 15});

    EXPECT_EQ(dialog.windowTitle(), "QX9400 Vantor Tool");
    EXPECT_EQ(dialog.size(), QSize(351, 315));  // 234 x 168 DLU
    // Equal limits mean the user cannot resize the window, which the pixel positions rely on:
    // nothing moves the controls afterwards.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());

    struct Expected {
        const char* objectName;
        QRect rect;
        const char* text;
    };
    // The rows stand in the template's order, since the loop below pairs them with the controls by
    // index. A null text marks a control that shows none of its own.
    const Expected expected[] = {
        {"scanButton", {11, 268, 72, 38}, "Scan"},     // x 10.5
        {"refreshButton", {132, 268, 83, 38}, "Refresh"},  // cx 82.5
        {"quitButton", {267, 268, 74, 38}, "Quit"},     // cx 73.5
        {"deviceList", {11, 13, 330, 195}, nullptr},    // y 13.125
        {"progressBar", {11, 242, 330, 17}, nullptr},    // y 241.875, cy 16.875
        {"item5", {11, 216, 71, 15}, "Scan progress"},
        {"item6", {278, 218, 60, 15}, "Version:2.10"},  // x 277.5, y 217.5
        {"progressText", {92, 216, 33, 15}, "0%"},
    };
    // This has to stop the test on a mismatch: the loop indexes the controls by the length of the
    // expected table.
    ASSERT_EQ(controls.inTemplateOrder().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.objectName);
        QWidget* w = controls.inTemplateOrder()[i];
        EXPECT_EQ(w->objectName(), e.objectName);
        // Finding the same widget by name shows that it belongs to the dialog and that no other
        // child found earlier carries its name.
        EXPECT_EQ(w, dialog.findChild<QWidget*>(e.objectName));
        EXPECT_EQ(w->geometry(), e.rect);
        if (e.text == nullptr) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            EXPECT_EQ(label->text(), e.text);
        } else {
            // A row with a text must be a label or a button. For any other widget the cast gives
            // null, and it is dereferenced here unchecked.
            EXPECT_EQ(qobject_cast<QAbstractButton*>(w)->text(), e.text);
        }
    }

    using namespace templates::main_window;
    auto* scan = controls.get<IconButton>(ScanButton);
    ASSERT_NE(scan, nullptr);
    EXPECT_TRUE(scan->isDefault());
    EXPECT_EQ(scan->iconId(), icon_id::Scan);
    EXPECT_EQ(controls.get<IconButton>(RefreshButton)->iconId(), icon_id::Refresh);
    EXPECT_EQ(controls.get<IconButton>(QuitButton)->iconId(), icon_id::Quit);
    EXPECT_FALSE(controls.get<IconButton>(QuitButton)->isDefault());
    EXPECT_EQ(controls.get<QProgressBar>(ProgressBar)->minimum(), 0);
    EXPECT_EQ(controls.get<QProgressBar>(ProgressBar)->maximum(), 100);
    // An id that no control of the template has must give null, not some other control.
    EXPECT_EQ(controls[4711], nullptr);

    // The window can be minimised but not maximised, in keeping with its fixed size.
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
}

TEST(LayoutDialog, DeviceListIsAReportListThatNeverSorts)
{
    QDialog dialog;
    const ControlMap controls = LayoutDialog(dialog, templates::MainWindow, DialogUnits{6, 15});
    auto* list = controls.get<QTableView>(templates::main_window::DeviceList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_FALSE(list->isSortingEnabled());
    EXPECT_TRUE(list->verticalHeader()->isHidden());
    EXPECT_TRUE(list->horizontalHeader()->sectionsMovable()) << "the MAC column may go in front of the address";
    // A header that takes no clicks gives the user no way to ask for sorting, so the rows stay in
    // the order in which the model has them.
    EXPECT_FALSE(list->horizontalHeader()->sectionsClickable());
    EXPECT_EQ(list->focusPolicy(), Qt::ClickFocus);  // reached by a click, skipped by Tab
}

// Tab goes through the controls in template order, or in reading order
// where the template asks for it (top to bottom, left to right, a group's
// fields together, the buttons below them last; one stop for a group of
// radio buttons), skipping those that are
// no tab stop, and wraps round.
TEST(LayoutDialog, TabFollowsTheTemplateOrReadingOrder)
{
    struct Case {
        const DialogTemplate* tmpl;
        // The first name is where the focus is put; each later one is where the next Tab must
        // lead. A list that ends with its first name also checks the wrap. The one for the set
        // address dialog stops at the last button, so its wrap is not covered.
        std::vector<QString> tabOrder;
    };
    const Case cases[] = {
        {&templates::MainWindow, {"scanButton", "refreshButton", "quitButton", "scanButton"}},
        {&templates::PasswordDialog, {"password", "okButton", "cancelButton", "password"}},
        {&templates::SetAddressDialog,
         {"obtainAutomatic", "bridgeAddress", "bridgeMask", "adapterCombo", "pcAddress", "pcMask",
          "addressSource", "okButton", "suggestButton", "cancelButton"}},
        {&templates::PingTestDialog,
         {"pingCount", "pingSize", "targetAddress", "status", "startButton", "closeButton", "pingCount"}},
        {&templates::LinkTestDialog, {"status", "detail", "startButton", "closeButton", "status"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmpl->caption);
        QDialog dialog;
        const ControlMap controls = LayoutDialog(dialog, InSmallFont(dialog, *c.tmpl), DialogUnits{6, 15});
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // Until the window is active no widget in it holds the application's focus, and there
        // would be nothing to send the Tab key to.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.findChild<QWidget*>(c.tabOrder.front())->setFocus(Qt::TabFocusReason);
        for (std::size_t i = 1; i < c.tabOrder.size(); ++i) {
            // The key goes to whatever holds the focus now, not to the name expected, so one wrong
            // step usually makes the later ones fail too. The first failure is the one to look at.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), c.tabOrder[i]) << "after Tab number " << i;
        }
    }
}

// A screen reader walks a dialog's children top to bottom, left to right,
// whatever the stacking that lets the earlier control lie on top; each
// child finds itself at its own place.
TEST(LayoutDialog, AccessibleChildrenComeInReadingOrder)
{
    struct Case {
        const DialogTemplate* tmpl;
        // Left empty, the exact order is not compared and only the general checks on each child
        // apply.
        std::vector<QString> children;
    };
    const Case cases[] = {
        {&templates::MainWindow,
         {"deviceList", "item5", "progressText", "item6", "progressBar", "scanButton", "refreshButton", "quitButton"}},
        {&templates::PasswordDialog, {}},
        {&templates::LinkTestDialog, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmpl->caption);
        QDialog dialog;
        const ControlMap controls = LayoutDialog(dialog, *c.tmpl, DialogUnits{6, 15});
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&dialog);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::Dialog);
        std::vector<QString> seen;
        std::vector<QRect> places;
        for (int i = 0; i < face->childCount(); ++i) {
            QAccessibleInterface* child = face->child(i);
            ASSERT_NE(child, nullptr);
            // Both directions have to agree: the index that led to a child must be the one
            // reported for it, and the child must name the dialog as its parent.
            EXPECT_EQ(face->indexOfChild(child), i);
            EXPECT_EQ(child->parent(), face);
            seen.push_back(child->object()->objectName());
            places.push_back(static_cast<QWidget*>(child->object())->geometry());
        }
        // Frames and labels count as well: a control missing from the accessible tree, or an extra
        // child in it, shows up here even where no names are listed.
        EXPECT_EQ(seen.size(), controls.inTemplateOrder().size());
        if (!c.children.empty()) {
            EXPECT_EQ(seen, c.children);
        }
        // Never a control that stands wholly above the one before it.
        for (std::size_t i = 1; i < places.size(); ++i) {
            // Controls that overlap in height count as one row and pass in either order, as item5
            // at 216 to 230 and item6 from 218 do. The progress bar, which ends at 258, would fail
            // if it came after the Scan button, which starts at 268.
            EXPECT_FALSE(places[i].bottom() < places[i - 1].top()) << seen[i - 1].toStdString() << " before "
                                                                    << seen[i].toStdString();
        }
    }
}

TEST(LayoutDialog, SetAddressDialogGroupsItsRadiosAndKeepsThemAboveTheFrames)
{
    QDialog dialog;
    const ControlMap controls = LayoutDialog(dialog, InSmallFont(dialog, templates::SetAddressDialog), DialogUnits{6, 15});
    using namespace templates::set_address_dialog;

    auto* automatic = controls.get<QRadioButton>(ObtainAutomatic);
    auto* fixed = controls.get<QRadioButton>(UseFollowing);
    ASSERT_NE(automatic, nullptr);
    ASSERT_NE(fixed, nullptr);
    // Checked first because two radios without any group would both give null and pass the
    // comparison below.
    ASSERT_NE(automatic->group(), nullptr);
    EXPECT_EQ(automatic->group(), fixed->group());
    // Clicking one and then the other makes the last click a real change, whichever was checked at
    // first. It also leaves the fixed radio unchecked for the mouse click further down.
    fixed->click();
    automatic->click();
    EXPECT_TRUE(automatic->isChecked());
    EXPECT_FALSE(fixed->isChecked());

    // The group box is made after the radios it frames, yet a click on a
    // radio must reach the radio.
    const QPoint onRadio = fixed->geometry().center();
    EXPECT_EQ(dialog.childAt(onRadio), fixed);
    // The click is sent to the widget found at that point, not straight to the radio, so a frame
    // lying on top would swallow it as it would for a user.
    QTest::mouseClick(dialog.childAt(onRadio), Qt::LeftButton);
    EXPECT_TRUE(fixed->isChecked());

    auto* combo = controls.get<QComboBox>(AdapterCombo);
    ASSERT_NE(combo, nullptr);
    EXPECT_TRUE(combo->isEditable());
    // 32 DLU is the height with the list dropped down; closed it is one line.
    EXPECT_EQ(combo->geometry().topLeft(), QPoint(203, 43));
    EXPECT_EQ(combo->width(), 150);
    // 32 DLU would be 60 pixels.
    EXPECT_LT(combo->height(), (DialogUnits{6, 15}.ToPixelsY(32)));
    combo->addItem("eth1");
    combo->lineEdit()->setText("typed");
    // By default an editable combo box adds the typed text to its list on Return. The count must
    // stay at the one entry added above.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(combo->count(), 1) << "typing must not add lines";

    // Without a frame and read-only, these look like plain text, yet they are still line edits:
    // the Tab test expects the focus to stop at each of them.
    for (const int id : {PcMask, PcAddress, AddressSource}) {
        auto* field = controls.get<QLineEdit>(id);
        ASSERT_NE(field, nullptr) << id;
        EXPECT_TRUE(field->isReadOnly()) << id;
        EXPECT_FALSE(field->hasFrame()) << id;
    }
    // The bridge's address is the counterpart, a field to type in, and shows that the read-only
    // look is not given to every edit.
    EXPECT_FALSE(controls.get<QLineEdit>(BridgeAddress)->isReadOnly());
    EXPECT_TRUE(controls.get<QLineEdit>(BridgeAddress)->hasFrame());
    EXPECT_EQ(controls.get<IconButton>(SuggestButton)->text(), "Suggest settings");
}

TEST(LayoutDialog, PasswordFieldIsMasked)
{
    QDialog dialog;
    const ControlMap controls = LayoutDialog(dialog, templates::PasswordDialog, DialogUnits{6, 15});
    auto* field = controls.get<QLineEdit>(templates::password_dialog::Password);
    ASSERT_NE(field, nullptr);
    // Only the display is masked; text() still returns what was typed.
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(controls.get<QPushButton>(templates::password_dialog::OkButton)->isDefault());
}

TEST(LayoutDialog, TextTooWideForItsRectangleWidensItWithinTheDialog)
{
    // None of these has an id, so the test reaches them by their place in the template. At 6 x 15
    // the dialog is 300 x 150 pixels.
    static constexpr ControlTemplate controls[] = {
        {.kind = ControlKind::Label, .text = "fits", .rect = {4, 4, 40, 8}},
        {.kind = ControlKind::Label, .text = "a label far too long for its room", .rect = {4, 20, 10, 8}},
        {.kind = ControlKind::Label, .text = "a label far too long for the dialog itself", .rect = {160, 40, 10, 8}},
        {.kind = ControlKind::RadioButton, .text = "a radio button with a long text", .rect = {4, 60, 10, 10}},
    };
    static constexpr DialogTemplate tmpl{.caption = "w", .cx = 200, .cy = 80, .controls = controls};
    QDialog dialog;
    const ControlMap map = LayoutDialog(dialog, tmpl, DialogUnits{6, 15});
    const auto& made = map.inTemplateOrder();
    // 40 DLU are 60 pixels; the size hint of the short text plays no part.
    EXPECT_EQ(made[0]->width(), 60) << "the template's width where the text fits";
    EXPECT_EQ(made[1]->width(), made[1]->sizeHint().width());
    // 15 pixels is what the template's 10 DLU come to, so the label really grew instead of having
    // a hint that small.
    EXPECT_GT(made[1]->width(), 15);
    // This label starts at 240 and has 60 pixels up to the edge, less than its text needs, so it
    // is cut off there. QRect's right() is the last column inside, hence the 1: 299 in a dialog
    // 300 wide.
    EXPECT_EQ(made[2]->geometry().right(), dialog.width() - 1) << "no further than the dialog's edge";
    EXPECT_EQ(made[3]->width(), made[3]->sizeHint().width());
    EXPECT_EQ(made[1]->height(), 15) << "heights stay";
}

TEST(LayoutDialog, NumberOnlyEditTakesDigitsAlone)
{
    static constexpr ControlTemplate controls[] = {
        {.id = 7, .kind = ControlKind::Edit, .rect = {0, 0, 40, 12}, .style = style::NumberOnly},
    };
    static constexpr DialogTemplate tmpl{.caption = "n", .cx = 50, .cy = 20, .controls = controls};
    QDialog dialog;
    // The control map is a temporary and gone after this line. The edit stays valid because it is
    // a child of the dialog.
    auto* edit = LayoutDialog(dialog, tmpl, DialogUnits{6, 15}).get<QLineEdit>(7);
    ASSERT_NE(edit, nullptr);
    // The letter, the minus sign and the space are each dropped, and the digits after them still
    // get in.
    QTest::keyClicks(edit, "12a-3 4");
    EXPECT_EQ(edit->text(), "1234");
}

// Without given units the dialog's own font decides: the same template in a
// font twice the size makes a dialog about twice as large.
TEST(LayoutDialog, ScalesWithTheDialogFont)
{
    static constexpr ControlTemplate controls[] = {
        {.id = 1, .kind = ControlKind::PushButton, .text = "OK", .rect = {10, 20, 50, 14}},
    };
    static constexpr DialogTemplate small{.caption = "s", .cx = 200, .cy = 100, .fontFamily = "Arial",
                                          .fontPointSize = 9, .controls = controls};
    static constexpr DialogTemplate large{.caption = "l", .cx = 200, .cy = 100, .fontFamily = "Arial",
                                          .fontPointSize = 18, .controls = controls};
    QDialog a;
    QDialog b;
    // The index is the control's id, 1, not its place in the template. No units are given, so they
    // come from the font that the template names.
    const QWidget* okA = LayoutDialog(a, small)[1];
    const QWidget* okB = LayoutDialog(b, large)[1];
    EXPECT_EQ(a.font().pointSize(), 9);
    EXPECT_FALSE(QFontInfo(a.font()).family().isEmpty()) << "some face stands in for a missing Arial";
    // Font metrics are whole pixels and need not double exactly with the point size, so the ratio
    // may be off by up to a quarter.
    EXPECT_NEAR(double(b.width()) / a.width(), 2.0, 0.25);
    EXPECT_NEAR(double(b.height()) / a.height(), 2.0, 0.25);
    EXPECT_NEAR(double(okB->x()) / okA->x(), 2.0, 0.25);
    // A control's size follows the same units as the dialog's.
    EXPECT_NEAR(double(okA->width()) / a.width(), 50.0 / 200.0, 0.02);
    EXPECT_NEAR(double(okA->height()) / a.height(), 14.0 / 100.0, 0.02);
}

// A group frame marks out the controls it holds and never covers them: at
// the middle of every other control, that control (or a part of it) is what
// a click meets, in every dialog.
TEST(LayoutDialog, GroupFramesLieBeneathTheControlsTheyHold)
{
    const DialogTemplate* const all[] = {
        &templates::AboutDialog,      &templates::MainWindow,     &templates::VersionDialog,
        &templates::PingTestDialog,   &templates::SetAddressDialog, &templates::LinkTestDialog,
        &templates::PasswordDialog,
    };
    // Counts how often the middle of a control lies inside a frame. Without it the test could pass
    // on dialogs whose frames hold nothing.
    int held = 0;
    for (const DialogTemplate* t : all) {
        SCOPED_TRACE(t->caption);
        QDialog dialog;
        const ControlMap controls = LayoutDialog(dialog, *t, DialogUnits{6, 15});
        std::vector<QWidget*> frames;
        for (QWidget* w : controls.inTemplateOrder()) {
            if (qobject_cast<QGroupBox*>(w) != nullptr) frames.push_back(w);
        }
        for (QWidget* w : controls.inTemplateOrder()) {
            // Frames are what is being tested, and childAt passes over widgets that let the mouse
            // through, so neither could be hit at its own middle.
            if (qobject_cast<QGroupBox*>(w) != nullptr || w->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
            const QPoint middle = w->geometry().center();
            for (QWidget* frame : frames) held += frame->geometry().contains(middle) ? 1 : 0;
            QWidget* hit = dialog.childAt(middle);
            // A compound control is met through one of its parts, as an editable combo box is
            // through its line edit, so a descendant counts too. Where no child lies at the point
            // the hit is null, which fails and is reported as "nothing".
            EXPECT_TRUE(hit == w || w->isAncestorOf(hit)) << w->objectName().toStdString() << " is covered by "
                                                          << (hit ? hit->objectName().toStdString() : "nothing");
        }
    }
    EXPECT_GE(held, 10) << "the set address dialog's frames hold its fields";
}

// A screen reader reads a field's name from the label beside it, or above
// it where the template puts the label there.
TEST(LayoutDialog, EveryFieldIsNamedByItsLabel)
{
    struct Case {
        const DialogTemplate* tmpl;
        std::vector<std::pair<const char*, const char*>> names;  // field, the label that names it
    };
    const Case cases[] = {
        {&templates::SetAddressDialog,
         {{"bridgeAddress", "IP address"},
          {"bridgeMask", "Subnet mask"},
          // Beside the PC's address the nearer label, not the bridge's further left.
          {"pcAddress", "IP address:"},
          {"pcMask", "Subnet mask:"},
          {"addressSource", "IP Source:"},
          // Above it: the template's height of a combo includes its list.
          {"adapterCombo", "Network adapter"}}},
        {&templates::PingTestDialog,
         {{"pingCount", "Number of pings"}, {"pingSize", "Ping size"}, {"targetAddress", "IP Address"},
          {"status", "Status"}}},
        {&templates::LinkTestDialog, {{"status", "Status"}, {"detail", "Detail Information"}}},
        {&templates::PasswordDialog, {{"password", "Password"}}},
        {&templates::VersionDialog,
         {{"firmwareVersion", "Firmware version"},
          {"serialNumber", "Internal serial numbers"},
          {"macAddress", "MAC address"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tmpl->caption);
        QDialog dialog;
        // The returned map is not needed: the dialog owns the widgets, and the fields are looked
        // up by object name.
        LayoutDialog(dialog, *c.tmpl, DialogUnits{6, 15});
        for (const auto& [field, label] : c.names) {
            SCOPED_TRACE(field);
            auto* w = dialog.findChild<QWidget*>(QString::fromLatin1(field));
            ASSERT_NE(w, nullptr);
            QLabel* buddyOf = nullptr;
            // Qt stores the link on the label only, so the label of a field is found by asking
            // each one for its buddy.
            for (auto* l : dialog.findChildren<QLabel*>()) {
                if (l->buddy() == w) buddyOf = l;
            }
            ASSERT_NE(buddyOf, nullptr);
            EXPECT_EQ(buddyOf->text(), QString::fromLatin1(label));
            // Checked apart from the buddy, since this is the name that a screen reader is given.
            EXPECT_EQ(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name), QString::fromLatin1(label));
        }
    }
}

}  // namespace
}  // namespace vantor::ui
