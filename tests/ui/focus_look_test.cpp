// SPDX-License-Identifier: Apache-2.0
// What the keyboard user sees and hears of each dialog built from its
// template: every control the focus can reach looks different with it, and
// fields in a group frame say which group they belong to.
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QPalette>
#include <QStyleFactory>
#include <QTest>

#include <gtest/gtest.h>

#include "app/about_dialog_template.h"
#include "app/main_window_template.h"
#include "dialogs/link_test_dialog_template.h"
#include "dialogs/password_dialog_template.h"
#include "dialogs/ping_test_dialog_template.h"
#include "dialogs/set_address_dialog_template.h"
#include "dialogs/version_dialog_template.h"
#include "ui/contrast.h"
#include "ui/dialog_layout.h"

namespace vantor::ui {
namespace {

const DialogTemplate* const Templates[] = {
    &templates::AboutDialog,      &templates::MainWindow,       &templates::VersionDialog, &templates::PingTestDialog,
    &templates::SetAddressDialog, &templates::LinkTestDialog, &templates::PasswordDialog,
};

// Every control of every template that Tab or a click can give the focus
// to looks different with it than without, in a light and a dark palette.
// (The device list draws its frame round a row; its own test covers it.)
TEST(FocusLook, EveryFocusableControlLooksDifferentWithTheFocus)
{
    struct Look {
        const char* name;
        QPalette palette;
    };
    const Look looks[] = {{"light", QApplication::style()->standardPalette()}, {"dark", DarkSamplePalette()}};
    for (const Look& look : looks) {
        for (const DialogTemplate* tmpl : Templates) {
            SCOPED_TRACE(std::string(look.name) + " " + tmpl->caption);
            QDialog dialog;
            dialog.setPalette(look.palette);
            const ControlMap controls = LayoutDialog(dialog, *tmpl);
            auto* elsewhere = new QWidget(&dialog);
            elsewhere->setFocusPolicy(Qt::StrongFocus);
            elsewhere->setGeometry(0, 0, 1, 1);
            dialog.show();
            QApplication::setActiveWindow(&dialog);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            // As once the user has moved the focus with a key.
            dialog.setAttribute(Qt::WA_KeyboardFocusChange);
            for (QWidget* w : controls.inTemplateOrder()) {
                if (w->focusPolicy() == Qt::NoFocus || qobject_cast<QAbstractItemView*>(w) != nullptr) continue;
                SCOPED_TRACE(w->objectName().toStdString());
                elsewhere->setFocus(Qt::TabFocusReason);
                const QImage without = w->grab().toImage();
                w->setFocus(Qt::TabFocusReason);
                ASSERT_TRUE(w->hasFocus());
                const QImage with = w->grab().toImage();
                EXPECT_NE(with, without) << "nothing shows the focus";
            }
        }
    }
}

// The set address dialog's two groups hold fields named alike ("IP
// address"): each field says which group it belongs to.
TEST(FocusLook, FieldsInAGroupFrameSayWhichGroup)
{
    namespace ids = templates::set_address_dialog;
    const struct {
        int id;
        const char* group;
    } cases[] = {
        {ids::ObtainAutomatic, "Bridge IP Address"}, {ids::UseFollowing, "Bridge IP Address"},
        {ids::BridgeAddress, "Bridge IP Address"},   {ids::BridgeMask, "Bridge IP Address"},
        {ids::AdapterCombo, "PC IP Address"},        {ids::PcAddress, "PC IP Address"},
        {ids::PcMask, "PC IP Address"},              {ids::AddressSource, "PC IP Address"},
        {ids::OkButton, ""},                         {ids::SuggestButton, ""},
    };
    QDialog dialog;
    const ControlMap controls = LayoutDialog(dialog, templates::SetAddressDialog);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(controls[c.id]->accessibleDescription(), c.group);
    }
}

}  // namespace
}  // namespace vantor::ui
