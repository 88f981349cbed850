// SPDX-License-Identifier: Apache-2.0
// Checks on the templates as data, laid out with the fonts this machine has.
#include <QAbstractButton>
#include <QDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/about_dialog_template.h"
#include "app/main_window_template.h"
#include "dialogs/link_test_dialog_template.h"
#include "dialogs/password_dialog_template.h"
#include "dialogs/ping_test_dialog_template.h"
#include "dialogs/set_address_dialog_template.h"
#include "dialogs/version_dialog_template.h"
#include "ui/dialog_layout.h"
#include "ui/icon_button.h"
#include "ui/icons.h"
#include "ui/template_font.h"

namespace vantor::ui {
namespace {

const DialogTemplate* const AllTemplates[] = {
    &templates::AboutDialog,      &templates::MainWindow,       &templates::VersionDialog,
    &templates::PingTestDialog,   &templates::SetAddressDialog, &templates::LinkTestDialog,
    &templates::PasswordDialog,
};

TEST(Templates, EveryControlLiesInsideItsDialogWithAUniqueIdAndName)
{
    for (const DialogTemplate* t : AllTemplates) {
        SCOPED_TRACE(t->id);
        EXPECT_STREQ(t->fontFamily, "Arial");
        EXPECT_EQ(t->fontPointSize, 9);
        QSet<int> ids;
        QSet<QString> names;
        for (const ControlTemplate& c : t->controls) {
            SCOPED_TRACE(testing::Message() << "control " << c.id << " '" << c.text << "'");
            const DluRect& r = c.rect;
            EXPECT_GE(r.x, 0);
            EXPECT_GE(r.y, 0);
            EXPECT_GT(r.cx, 0);
            EXPECT_GT(r.cy, 0);
            EXPECT_LE(r.x + r.cx, t->cx);
            EXPECT_LE(r.y + r.cy, t->cy);
            if (c.id == NoId) continue;
            EXPECT_FALSE(ids.contains(c.id)) << "duplicate id";
            ids.insert(c.id);
            // Tests and accessibility find a control by its name, never by its number.
            ASSERT_NE(c.name, nullptr) << "a control with an id has a name";
            EXPECT_FALSE(names.contains(QString::fromLatin1(c.name))) << "duplicate name " << c.name;
            names.insert(QString::fromLatin1(c.name));
            if (c.kind == ControlKind::IconButton || c.kind == ControlKind::Icon) {
                EXPECT_FALSE(LoadIcon(c.icon).isNull());
            }
        }
    }
}

// Laid out with whatever face stands in for Arial here, the window keeps its
// proportions and every control is found by its object name.
TEST(Templates, BuildWithTheFontAtHand)
{
    for (const DialogTemplate* t : AllTemplates) {
        SCOPED_TRACE(t->id);
        QDialog dialog;
        const ControlMap controls = LayoutDialog(dialog, *t);
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(t->caption));
        ASSERT_EQ(controls.inTemplateOrder().size(), t->controls.size());
        int index = 0;
        for (const ControlTemplate& c : t->controls) {
            QWidget* w = dialog.findChild<QWidget*>(ControlObjectName(c, index++));
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(dialog.rect().contains(w->geometry())) << w->objectName().toStdString();
        }
    }
}

// With Arial or a face of its metrics the texts fit as they were drawn; a
// wider stand-in is made smaller until they fit again. Nothing is cut off.
TEST(Templates, EveryTextFitsItsControlWithTheFontAtHand)
{
    for (const DialogTemplate* t : AllTemplates) {
        SCOPED_TRACE(t->id);
        QDialog dialog;
        const ControlMap controls = LayoutDialog(dialog, *t);
        const QFontMetrics metrics(dialog.font());
        for (QWidget* w : controls.inTemplateOrder()) {
            SCOPED_TRACE(w->objectName().toStdString());
            if (auto* label = qobject_cast<QLabel*>(w)) {
                EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width()) << label->text().toStdString();
            } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
                EXPECT_LE(radio->sizeHint().width(), radio->width()) << radio->text().toStdString();
            } else if (auto* button = qobject_cast<IconButton*>(w)) {
                EXPECT_LE(metrics.horizontalAdvance(button->text()), button->captionRect().width())
                    << button->text().toStdString();
            } else if (auto* plain = qobject_cast<QAbstractButton*>(w)) {
                EXPECT_LE(metrics.horizontalAdvance(plain->text()), plain->width()) << plain->text().toStdString();
            } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
                EXPECT_LE(metrics.horizontalAdvance(group->title()) + 2 * metrics.averageCharWidth(), group->width())
                    << group->title().toStdString();
            }
        }
    }
}

TEST(TemplateFont, AskedFaceOrOneNoWiderThanIt)
{
    static constexpr DialogTemplate arial{.fontFamily = "Arial", .fontPointSize = 9};
    const QFont font = TemplateFont(arial, QFont());
    const QFontInfo info(font);
    const QString family = info.family();
    if (family == "Arial" || family == "Liberation Sans" || family == "Arimo") {
        EXPECT_EQ(font.pointSize(), 9);
    } else {
        // Letters on average no wider than Arial's, 0.5834 em.
        const double letters = QFontMetricsF(font).horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        QFont nine = font;
        nine.setPointSize(9);
        EXPECT_LE(letters / 52, 0.5834 * QFontInfo(nine).pixelSize() + 0.05) << family.toStdString();
        EXPECT_LE(font.pointSizeF(), 9.0);
        EXPECT_GT(font.pointSizeF(), 7.0) << "still readable";
    }

    // A face nobody knows the metrics of is taken at its size as it comes.
    static constexpr DialogTemplate other{.fontFamily = "No Such Face", .fontPointSize = 11};
    EXPECT_EQ(TemplateFont(other, QFont()).pointSize(), 11);
    static constexpr DialogTemplate none{};
    QFont base("Serif", 13);
    EXPECT_EQ(TemplateFont(none, base), base);
}

}  // namespace
}  // namespace vantor::ui
