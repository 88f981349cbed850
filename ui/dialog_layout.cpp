// SPDX-License-Identifier: Apache-2.0
#include "ui/dialog_layout.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>

#include "ui/control_factory.h"
#include "ui/dialog_accessible.h"
#include "ui/field_labels.h"
#include "ui/reading_order.h"
#include "ui/template_font.h"

namespace vantor::ui {

namespace {

constexpr int StandardIconSize = 32;

// Where a control goes: its template rectangle in pixels, except where its
// kind needs otherwise.
QRect Placed(const ControlTemplate& c, QWidget* w, const DialogUnits& units, int dialogWidth)
{
    QRect r = units.ToPixels(c.rect);
    switch (c.kind) {
    case ControlKind::ComboBox: {
        // The template's height includes the list shown when it drops
        // down; closed, the box is as tall as its font needs.
        auto* combo = static_cast<QComboBox*>(w);
        const int closed = combo->sizeHint().height();
        const int row = std::max(1, combo->fontMetrics().height() + 2);
        combo->setMaxVisibleItems(std::max(1, (r.height() - closed) / row));
        r.setHeight(closed);
        break;
    }
    case ControlKind::Icon:
        // A picture keeps the standard icon size whatever the template says.
        r.setSize(QSize(StandardIconSize, StandardIconSize));
        break;
    case ControlKind::Label:
    case ControlKind::RadioButton: {
        // A face wider than the one the template was drawn with must not
        // cut a text off: the control grows to the right, within the
        // dialog.
        const int room = dialogWidth - r.x();
        r.setWidth(std::max(r.width(), std::min(w->sizeHint().width(), room)));
        break;
    }
    default:
        break;
    }
    return r;
}

}  // namespace

QWidget* ControlMap::operator[](int id) const
{
    const auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

ControlMap LayoutDialog(QDialog& dialog, const DialogTemplate& tmpl)
{
    dialog.setFont(TemplateFont(tmpl, dialog.font()));
    return LayoutDialog(dialog, tmpl, DialogUnits::FromFont(dialog.font()));
}

ControlMap LayoutDialog(QDialog& dialog, const DialogTemplate& tmpl, const DialogUnits& units)
{
    OrderAccessibleChildren(dialog);
    dialog.setFont(TemplateFont(tmpl, dialog.font()));

    Qt::WindowFlags flags = (tmpl.style & dialog_style::AppWindow) ? Qt::Window : Qt::Dialog;
    // Only the buttons asked for: no help button, no maximise button.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (tmpl.style & dialog_style::MinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    dialog.setWindowFlags(flags);
    dialog.setWindowTitle(TemplateText(tmpl, tmpl.caption));
    dialog.setFixedSize(units.ToPixels(tmpl.cx, tmpl.cy));

    ControlMap map;
    ControlFactory factory(dialog, tmpl, units);
    int index = 0;
    for (const ControlTemplate& c : tmpl.controls) {
        QWidget* w = factory.Make(c);
        w->setObjectName(ControlObjectName(c, index));
        if ((c.style & style::NoTabStop) && w->focusPolicy() != Qt::NoFocus) w->setFocusPolicy(Qt::ClickFocus);
        w->setGeometry(Placed(c, w, units, dialog.width()));
        if (c.id != NoId) map.byId_.emplace(c.id, w);
        map.ordered_.push_back(w);
        ++index;
    }

    // Where controls overlap the earlier one lies on top and takes the
    // clicks; group frames lie beneath them all, whatever their place in the
    // template, so the controls they hold are never covered.
    for (QWidget* w : map.ordered_) w->lower();
    for (QWidget* w : map.ordered_) {
        if (qobject_cast<QGroupBox*>(w) != nullptr) w->lower();
    }

    // Fields alike in name ("IP address") differ by the frame they stand in:
    // a screen reader says which one.
    const auto frames = FramesOf(tmpl.controls);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (!frames[i] || map.ordered_[i]->focusPolicy() == Qt::NoFocus) continue;
        map.ordered_[i]->setAccessibleDescription(TemplateText(tmpl, tmpl.controls[*frames[i]].text));
    }

    // A screen reader names a field after the label beside it.
    for (const auto& [label, field] : FieldLabels(tmpl.controls)) {
        static_cast<QLabel*>(map.ordered_[label])->setBuddy(map.ordered_[field]);
    }

    std::vector<QWidget*> readingOrder;
    for (const std::size_t i : ReadingOrder(tmpl.controls)) readingOrder.push_back(map.ordered_[i]);
    // A screen reader walks every dialog as it is read; Tab follows the same
    // road only where the template asks for it.
    SetAccessibleChildOrder(readingOrder);
    std::vector<QWidget*>& tabOrder = map.tabOrder_;
    tabOrder = (tmpl.style & dialog_style::ReadingOrderTabs) ? readingOrder : map.ordered_;
    QWidget* previous = nullptr;
    for (QWidget* w : tabOrder) {
        if (w->focusPolicy() == Qt::NoFocus) continue;
        if (previous != nullptr) QWidget::setTabOrder(previous, w);
        previous = w;
    }
    return map;
}

}  // namespace vantor::ui
