// SPDX-License-Identifier: Apache-2.0
#include "shown_texts.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <algorithm>

#include "ui/dialog_layout.h"
#include "ui/icon_button.h"
#include "vantor/version.h"

namespace vantor::i18n_test {

QString EnglishText(const char* text)
{
    QString english = QString::fromUtf8(text);
    if (english.contains(QLatin1String("%1"))) english = english.arg(QLatin1String(VersionText));
    return english;
}

int Advance(const QFontMetrics& metrics, const QString& text)
{
    // A mnemonic's ampersand is not drawn.
    QString drawn = text;
    drawn.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return metrics.horizontalAdvance(drawn);
}

// Room for text inside a line edit: its frame and the edit's own margin of
// two pixels on each side.
int LineEditRoom(const QLineEdit& edit)
{
    const int frame = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit) : 0;
    return edit.width() - 2 * frame - 4;
}

// What one dialog shows: each control's text beside the room it has. A label
// or radio button has its template rectangle, or, where a stand-in face
// makes the English text wider, the width the English text grew it to; a
// translation cannot widen it further.
std::vector<Shown> TemplateTexts(const ui::DialogTemplate& tmpl)
{
    std::vector<Shown> shown;
    QDialog dialog;
    const ui::ControlMap controls = ui::LayoutDialog(dialog, tmpl);
    const ui::DialogUnits units = ui::DialogUnits::FromFont(dialog.font());
    for (std::size_t i = 0; i < tmpl.controls.size(); ++i) {
        const ui::ControlTemplate& c = tmpl.controls[i];
        QWidget* w = controls.inTemplateOrder()[i];
        const QString where = QStringLiteral("%1 %2").arg(tmpl.context, w->objectName());
        const QFontMetrics metrics(w->font());
        const int templateWidth = units.ToPixels(c.rect).width();
        const QString english = EnglishText(c.text);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            shown.push_back({where, label->text(), std::max(templateWidth, Advance(metrics, english)),
                             Advance(metrics, label->text())});
        } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
            // The indicator and its spacing beside the text.
            const int indicator = radio->sizeHint().width() - Advance(metrics, radio->text());
            shown.push_back({where, radio->text(), std::max(templateWidth, indicator + Advance(metrics, english)),
                             radio->sizeHint().width()});
        } else if (auto* icon = qobject_cast<ui::IconButton*>(w)) {
            shown.push_back({where, icon->text(), icon->captionRect().width(), Advance(metrics, icon->text())});
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
            shown.push_back({where, button->text(), button->width() - margin, Advance(metrics, button->text())});
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            // The title starts an average character in and keeps a third of
            // one clear of the frame on each side (GroupFrame).
            const int indent = metrics.averageCharWidth();
            const int gap = std::max(1, indent / 3);
            shown.push_back({where, group->title(), group->width() - 2 * indent - 2 * gap,
                             Advance(metrics, group->title())});
        }
    }
    return shown;
}

}  // namespace vantor::i18n_test
