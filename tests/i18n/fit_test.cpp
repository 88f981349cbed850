// SPDX-License-Identifier: Apache-2.0
// Every text of the window, in every shipped language, fits the control it
// is shown in: the layout and the sizes are the same in every language, so
// a translation that is too long is cut off, and translators must shorten it.
// Measured with each control's own font, the template's face or what stands
// in for it here, and the fonts this machine falls back to for other scripts.
#include <QDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QStyle>
#include <QTableView>
#include <QTextLayout>
#include <vector>

#include <gtest/gtest.h>

#include "dialogs/dialog_words.h"
#include "i18n/translations.h"
#include "language_scope.h"
#include "shown_texts.h"
#include "ui/dialog_layout.h"
#include "ui/icon_button.h"

namespace vantor {
namespace {

using i18n_test::AllTemplates;
using i18n_test::LanguageScope;
using i18n_test::Advance;
using i18n_test::LineEditRoom;
using i18n_test::Shown;
using i18n_test::TemplateTexts;

// The device list's headings against their columns.
std::vector<Shown> ColumnHeadings()
{
    std::vector<Shown> shown;
    QDialog dialog;
    const ui::ControlMap controls = ui::LayoutDialog(dialog, ui::templates::MainWindow);
    QHeaderView* header = controls.get<QTableView>(ui::templates::main_window::DeviceList)->horizontalHeader();
    const QFontMetrics metrics(header->font());
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (const auto& column : ui::templates::main_window::DeviceListColumns) {
        const QString text = ui::TemplateText(ui::templates::MainWindow, column.heading);
        shown.push_back({QStringLiteral("device list column"), text, column.width - 2 * margin,
                         Advance(metrics, text)});
    }
    return shown;
}

// The texts the window itself puts into read-only fields, by field.
struct FieldCase {
    const ui::DialogTemplate* tmpl;
    int id;
    std::vector<QString> texts;
};

std::vector<FieldCase> FieldCases()
{
    std::vector<QString> pingStatus{dialogs::PleaseWaitWords()};
    // Every count a ping test can have asked for.
    for (int count : {0, 1, 2, 100}) pingStatus.push_back(dialogs::PingStatusWords({{}, count, {}}));
    LinkReplyResult ready;
    ready.ready = true;
    return {
        {&ui::templates::PingTestDialog, ui::templates::ping_test_dialog::Status, pingStatus},
        {&ui::templates::LinkTestDialog,
         ui::templates::link_test_dialog::Status,
         {dialogs::PleaseWaitWords(), dialogs::LinkStatusWords(ready), dialogs::LinkStatusWords({})}},
        {&ui::templates::SetAddressDialog,
         ui::templates::set_address_dialog::AddressSource,
         {QStringLiteral("DHCP"), QCoreApplication::translate("vantor::dialogs::SetAddressDialog", "FIXED")}},
    };
}

std::vector<Shown> FieldTexts()
{
    std::vector<Shown> shown;
    for (const FieldCase& f : FieldCases()) {
        QDialog dialog;
        const ui::ControlMap controls = ui::LayoutDialog(dialog, *f.tmpl);
        auto* edit = controls.get<QLineEdit>(f.id);
        const QFontMetrics metrics(edit->font());
        for (const QString& text : f.texts) {
            shown.push_back({QStringLiteral("%1 %2").arg(f.tmpl->context, edit->objectName()), text,
                             LineEditRoom(*edit), Advance(metrics, text)});
        }
    }
    return shown;
}

std::vector<Shown> EverythingShown()
{
    std::vector<Shown> all;
    for (const ui::DialogTemplate* t : AllTemplates) {
        const auto texts = TemplateTexts(*t);
        all.insert(all.end(), texts.begin(), texts.end());
    }
    for (auto part : {ColumnHeadings(), FieldTexts()}) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Whether the font or a fallback has a glyph for every character; one it
// lacks is drawn as a box.
bool HasEveryGlyph(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        if (run.glyphIndexes().contains(0u)) return false;
    }
    return true;
}

class EveryLanguage : public testing::TestWithParam<const char*> {
protected:
    const LanguageScope language{QString::fromLatin1(GetParam())};
    const bool english = QLatin1String(GetParam()) == u"en";
};

TEST(ShippedLanguages, AreTheOnesTested)
{
    QStringList tested;
    for (const char* language : i18n_test::Translations) tested << QString::fromLatin1(language);
    EXPECT_EQ(ShippedLanguages(), tested);
}

// A missing font fails here rather than letting the window show boxes: on
// Debian, Chinese needs fonts-noto-cjk.
TEST_P(EveryLanguage, EveryTextHasGlyphsInTheDialogFont)
{
    ASSERT_TRUE(english || language.loaded());
    QDialog dialog;
    ui::LayoutDialog(dialog, ui::templates::MainWindow);
    for (const Shown& s : EverythingShown()) {
        EXPECT_TRUE(HasEveryGlyph(s.text, dialog.font()))
            << s.where.toStdString() << ": '" << s.text.toStdString() << "' in "
            << QFontInfo(dialog.font()).family().toStdString() << " and its fallbacks";
    }
}

TEST_P(EveryLanguage, EveryTextFitsItsControl)
{
    ASSERT_TRUE(english || language.loaded());
    for (const Shown& s : EverythingShown()) {
        EXPECT_LE(s.width, s.room) << s.where.toStdString() << ": '" << s.text.toStdString() << "' takes "
                                   << s.width << " px of " << s.room;
    }
}

// A label is exactly one line of the dialog font tall; a script drawn from a
// fallback face with a taller line (Chinese) must still keep its ink inside,
// and so must the Latin letters beside it. Drawn as the label draws it, on a
// canvas with room above and below.
TEST_P(EveryLanguage, EveryLabelKeepsItsInkInsideItsHeight)
{
    for (const ui::DialogTemplate* t : AllTemplates) {
        QDialog dialog;
        const ui::ControlMap controls = ui::LayoutDialog(dialog, *t);
        for (QWidget* w : controls.inTemplateOrder()) {
            auto* label = qobject_cast<QLabel*>(w);
            if (label == nullptr || label->text().isEmpty()) continue;
            const int spare = label->height();
            QImage canvas(label->width(), 3 * spare, QImage::Format_RGB32);
            canvas.fill(Qt::white);
            QPainter painter(&canvas);
            painter.setFont(label->font());
            painter.setPen(Qt::black);
            // Unclipped, so what the label would cut off shows.
            painter.drawText(QRect(0, spare, label->width(), label->height()),
                             int(label->alignment()) | Qt::TextDontClip, label->text());
            painter.end();
            int top = canvas.height();
            int bottom = -1;
            for (int y = 0; y < canvas.height(); ++y) {
                for (int x = 0; x < canvas.width(); ++x) {
                    if (qGray(canvas.pixel(x, y)) >= 192) continue;
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
            EXPECT_GE(top, spare) << t->context << " " << w->objectName().toStdString() << ": '"
                                  << label->text().toStdString() << "'";
            EXPECT_LT(bottom, 2 * spare) << t->context << " " << w->objectName().toStdString() << ": '"
                                         << label->text().toStdString() << "'";
        }
    }
}

// A field's text keeps a row of pixels clear of the field's frame above and
// below, in every language: a taller fallback face (Chinese) drawn in a
// field one line high would otherwise sit on its top edge. The text's ink
// is what differs between the field drawn with and without it.
TEST_P(EveryLanguage, FieldTextsKeepClearOfTheFieldsEdges)
{
    for (const FieldCase& f : FieldCases()) {
        QDialog dialog;
        const ui::ControlMap controls = ui::LayoutDialog(dialog, *f.tmpl);
        auto* edit = controls.get<QLineEdit>(f.id);
        const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
        edit->clear();
        const QImage empty = edit->grab().toImage();
        for (const QString& text : f.texts) {
            edit->setText(text);
            edit->setCursorPosition(0);
            const QImage drawn = edit->grab().toImage();
            ASSERT_EQ(drawn.size(), empty.size());
            int top = drawn.height();
            int bottom = -1;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    if (drawn.pixel(x, y) == empty.pixel(x, y)) continue;
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
            const std::string where = std::string(f.tmpl->context) + " " + edit->objectName().toStdString() + ": '" +
                                      text.toStdString() + "'";
            ASSERT_GE(bottom, 0) << where << " drew nothing";
            const int scale = static_cast<int>(drawn.devicePixelRatio());
            EXPECT_GT(top, (frame) * scale) << where << " touches the top edge";
            EXPECT_LT(bottom, drawn.height() - 1 - frame * scale) << where << " touches the bottom edge";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryLanguage, testing::ValuesIn(i18n_test::EveryLanguage),
                         [](const testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
}  // namespace vantor
