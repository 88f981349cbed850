// SPDX-License-Identifier: Apache-2.0
#include "ui/announce.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QVariant>
#include <QWidget>

namespace vantor::ui {

namespace {
// Dynamic property that keeps the description a widget had before its first announcement, so each
// new text replaces the last instead of piling up behind it.
constexpr char OwnDescriptionProperty[] = "vantorOwnDescription";
}

QString OwnDescription(const QWidget* widget)
{
    const QVariant own = widget->property(OwnDescriptionProperty);
    return own.isValid() ? own.toString() : widget->accessibleDescription();
}

void Announce(QWidget* window, const QString& text)
{
    if (window == nullptr || text.isEmpty()) return;
    // For a window, focusWidget() is the child that has the focus or will get it on activation, so
    // an inactive window still yields the right target.
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    const QString own = OwnDescription(target);
    // Stored even when empty: an empty string is still a valid QVariant, so the next call won't
    // mistake the announced text for the widget's own.
    target->setProperty(OwnDescriptionProperty, own);
    const QString description = own.isEmpty() ? text : own + QLatin1Char('\n') + text;
    if (target->accessibleDescription() != description) {
        // Reports the change itself.
        target->setAccessibleDescription(description);
        return;
    }
    // The same result again is news all the same.
    QAccessibleEvent changed(target, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void RetellFocus(QWidget* widget)
{
    if (widget == nullptr) return;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (face == nullptr) return;
    auto* view = qobject_cast<QAbstractItemView*>(widget);
    const QModelIndex current = view != nullptr ? view->currentIndex() : QModelIndex();
    if (current.isValid() && face->tableInterface() != nullptr) {
        // Without a cell object the event goes to the view itself.
        if (QAccessibleInterface* cell = face->tableInterface()->cellAt(current.row(), current.column())) face = cell;
    }
    QAccessibleEvent focus(face, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

}  // namespace vantor::ui
