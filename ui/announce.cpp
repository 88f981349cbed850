// SPDX-License-Identifier: Apache-2.0
#include "ui/announce.h"

#include <QAccessible>
#include <QVariant>
#include <QWidget>

namespace vantor::ui {

namespace {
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
    QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
    const QString own = OwnDescription(target);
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

}  // namespace vantor::ui
