// SPDX-License-Identifier: Apache-2.0
#include "ui/dialog_accessible.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QVariant>

#include <algorithm>
#include <limits>

namespace vantor::ui {

namespace {

// Gives a dialog's accessible children a chosen order by means of two dynamic properties: one
// marks the dialog, the other holds a child widget's place. The factory answers for marked dialogs
// with an interface that sorts the base class's children by place. Nothing sorted is kept: each
// lookup reads the places again, so a change to them shows at the next query.
constexpr char OrderedProperty[] = "vantorAccessibleOrder";
constexpr char PlaceProperty[] = "vantorAccessiblePlace";

class OrderedDialog : public QAccessibleWidget {
public:
    explicit OrderedDialog(QWidget* dialog) : QAccessibleWidget(dialog, QAccessible::Dialog) {}

    QAccessibleInterface* child(int index) const override
    {
        const std::vector<QAccessibleInterface*> children = Ordered();
        return index >= 0 && index < static_cast<int>(children.size()) ? children[static_cast<std::size_t>(index)]
                                                                        : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Searches the same sorted list child() indexes, so the two agree on positions. An
        // interface also matches when it stands for the same object, not just when the pointers
        // are equal.
        const std::vector<QAccessibleInterface*> children = Ordered();
        const auto it = std::find_if(children.begin(), children.end(), [child](const QAccessibleInterface* c) {
            return c == child || (c != nullptr && child != nullptr && c->object() == child->object());
        });
        return it == children.end() ? -1 : static_cast<int>(it - children.begin());
    }

private:
    // Qt's own list of the children, placed; those without a place last.
    std::vector<QAccessibleInterface*> Ordered() const
    {
        std::vector<QAccessibleInterface*> children;
        // The calls name the base class on purpose: a plain child(i) would reach the override
        // above, which calls Ordered() again without end.
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) children.push_back(QAccessibleWidget::child(i));
        const auto place = [](const QAccessibleInterface* c) {
            const QVariant p = c != nullptr && c->object() != nullptr ? c->object()->property(PlaceProperty) : QVariant();
            return p.isValid() ? p.toInt() : std::numeric_limits<int>::max();
        };
        // Stable, because children without a place all tie at the largest int and must keep Qt's
        // order among themselves.
        std::stable_sort(children.begin(), children.end(),
                         [&](const QAccessibleInterface* a, const QAccessibleInterface* b) { return place(a) < place(b); });
        return children;
    }
};

QAccessibleInterface* OrderedDialogFactory(const QString& /*className*/, QObject* object)
{
    auto* dialog = qobject_cast<QDialog*>(object);
    // A null answer leaves an unmarked dialog, or an object of another kind, to Qt's other
    // factories.
    if (dialog == nullptr || !dialog->property(OrderedProperty).toBool()) return nullptr;
    return new OrderedDialog(dialog);
}

}  // namespace

void OrderAccessibleChildren(QDialog& dialog)
{
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(OrderedDialogFactory);
    dialog.setProperty(OrderedProperty, true);
}

void SetAccessibleChildOrder(const std::vector<QWidget*>& order)
{
    int place = 0;
    // Places count from 0 in list order. The pointers must not be null, and a widget listed twice
    // keeps its later place.
    for (QWidget* w : order) w->setProperty(PlaceProperty, place++);
}

}  // namespace vantor::ui
