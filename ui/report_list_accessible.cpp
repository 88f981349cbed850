// SPDX-License-Identifier: Apache-2.0
#include "ui/report_list_accessible.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>

#include <utility>

#include "ui/report_list_view.h"

namespace vantor::ui {

namespace {

// Qt's table stays in charge of rows, columns, selection and its cells'
// lifetimes; the two below only stand in front of it. Qt's public interface
// has no table to derive from, so they forward instead.

// What both pass on to Qt's object unchanged while it lives.
class Forwarding : public QAccessibleInterface {
public:
    QWindow* window() const override { return Live() != nullptr ? Live()->window() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return Live() != nullptr ? Live()->relations(match)
                                 : QList<QPair<QAccessibleInterface*, QAccessible::Relation>>{};
    }
    QString text(QAccessible::Text t) const override { return Live() != nullptr ? Live()->text(t) : QString(); }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (Live() != nullptr) Live()->setText(t, text);
    }
    QRect rect() const override { return Live() != nullptr ? Live()->rect() : QRect(); }
    QAccessible::State state() const override
    {
        if (Live() != nullptr) return Live()->state();
        QAccessible::State gone;
        gone.invalid = true;
        return gone;
    }
    QColor foregroundColor() const override { return Live() != nullptr ? Live()->foregroundColor() : QColor(); }
    QColor backgroundColor() const override { return Live() != nullptr ? Live()->backgroundColor() : QColor(); }

protected:
    // Qt's object while this one is valid, else null.
    virtual QAccessibleInterface* Live() const = 0;
};

// A cell of the list as Qt describes it, with its row's actions in place of
// "Toggle". It finds Qt's cell by id each time: Qt deletes its cells when
// the rows change, and this one then reports itself invalid, also once the
// id has gone to another object.
class ListCell : public Forwarding, public QAccessibleTableCellInterface, public QAccessibleActionInterface {
public:
    ListCell(ReportListView* view, QAccessibleInterface* qtCell)
        : view_(view), qtCell_(QAccessible::uniqueId(qtCell)), qtCellAddress_(qtCell)
    {
    }

    // Qt's cell while it lives, else null.
    QAccessibleInterface* qtCell() const
    {
        QAccessibleInterface* cell = QAccessible::accessibleInterface(qtCell_);
        return cell == qtCellAddress_ ? cell : nullptr;
    }

    bool isValid() const override
    {
        const QAccessibleInterface* cell = qtCell();
        return view_ != nullptr && cell != nullptr && cell->isValid();
    }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return view_ != nullptr ? QAccessible::queryAccessibleInterface(view_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return isValid() ? qtCell()->interface_cast(type) : nullptr;
    }

    // The place in the table is Qt's; the table is the list's own.
    bool isSelected() const override { return isValid() && qtCellPlace()->isSelected(); }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        return isValid() ? qtCellPlace()->columnHeaderCells() : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override
    {
        return isValid() ? qtCellPlace()->rowHeaderCells() : QList<QAccessibleInterface*>{};
    }
    int columnIndex() const override { return isValid() ? qtCellPlace()->columnIndex() : -1; }
    int rowIndex() const override { return isValid() ? qtCellPlace()->rowIndex() : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // Press is the double-click on the row; ShowMenu opens the row's menu
    // as the menu key does.
    QStringList actionNames() const override { return {pressAction(), showMenuAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& action) override
    {
        if (!isValid() || view_->model() == nullptr) return;
        const QPersistentModelIndex index(view_->model()->index(rowIndex(), columnIndex(), view_->rootIndex()));
        if (!index.isValid()) return;
        const bool press = action == pressAction();
        if (!press && action != showMenuAction()) return;
        // Later, from the event loop: the action may open a modal dialog,
        // and the screen reader that asked must not wait for it to close.
        QMetaObject::invokeMethod(
            view_,
            [view = view_, index, press] {
                if (view == nullptr || !index.isValid()) return;
                view->setCurrentIndex(index);
                view->scrollTo(index);
                if (press) {
                    emit view->doubleClicked(index);
                    return;
                }
                const QPoint at = view->visualRect(index).center();
                QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, view->viewport()->mapToGlobal(at));
                QCoreApplication::sendEvent(view, &menu);
            },
            Qt::QueuedConnection);
    }

protected:
    QAccessibleInterface* Live() const override { return isValid() ? qtCell() : nullptr; }

private:
    QAccessibleTableCellInterface* qtCellPlace() const { return qtCell()->tableCellInterface(); }

    QPointer<ReportListView> view_;
    QAccessible::Id qtCell_;
    const QAccessibleInterface* qtCellAddress_;
};

// The list's table: Qt's, with each of its cells handed out as a ListCell,
// the same one each time so that a screen reader sees one object per cell.
class ListTable : public Forwarding, public QAccessibleTableInterface {
public:
    ListTable(ReportListView* view, QAccessibleInterface* qtTable)
        : view_(view), qtTable_(QAccessible::uniqueId(qtTable))
    {
    }
    ~ListTable() override
    {
        for (const QAccessible::Id cell : std::as_const(cells_)) QAccessible::deleteAccessibleInterface(cell);
        // Qt's table is this one's alone: the cache maps the view to this.
        if (QAccessible::accessibleInterface(qtTable_) != nullptr) QAccessible::deleteAccessibleInterface(qtTable_);
    }

    bool isValid() const override
    {
        QAccessibleInterface* table = qt();
        return view_ != nullptr && table != nullptr && table->isValid() && table->tableInterface() != nullptr;
    }
    QObject* object() const override { return view_; }
    QAccessibleInterface* focusChild() const override { return isValid() ? Ours(qt()->focusChild()) : nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        return isValid() ? Ours(qt()->childAt(x, y)) : nullptr;
    }
    QAccessibleInterface* parent() const override { return isValid() ? qt()->parent() : nullptr; }
    QAccessibleInterface* child(int index) const override { return isValid() ? Ours(qt()->child(index)) : nullptr; }
    int childCount() const override { return isValid() ? qt()->childCount() : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!isValid()) return -1;
        if (const auto* cell = dynamic_cast<const ListCell*>(child)) {
            const QAccessibleInterface* qtCell = cell->qtCell();
            return qtCell != nullptr ? qt()->indexOfChild(qtCell) : -1;
        }
        return qt()->indexOfChild(child);
    }
    QAccessible::Role role() const override { return QAccessible::Table; }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return isValid() ? qt()->interface_cast(type) : nullptr;
    }

    QAccessibleInterface* caption() const override { return isValid() ? places()->caption() : nullptr; }
    QAccessibleInterface* summary() const override { return isValid() ? places()->summary() : nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        return isValid() ? Ours(places()->cellAt(row, column)) : nullptr;
    }
    int selectedCellCount() const override { return isValid() ? places()->selectedCellCount() : 0; }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        if (!isValid()) return cells;
        for (QAccessibleInterface* cell : places()->selectedCells()) cells.append(Ours(cell));
        return cells;
    }
    QString columnDescription(int column) const override
    {
        return isValid() ? places()->columnDescription(column) : QString();
    }
    QString rowDescription(int row) const override { return isValid() ? places()->rowDescription(row) : QString(); }
    int selectedColumnCount() const override { return isValid() ? places()->selectedColumnCount() : 0; }
    int selectedRowCount() const override { return isValid() ? places()->selectedRowCount() : 0; }
    int columnCount() const override { return isValid() ? places()->columnCount() : 0; }
    int rowCount() const override { return isValid() ? places()->rowCount() : 0; }
    QList<int> selectedColumns() const override { return isValid() ? places()->selectedColumns() : QList<int>{}; }
    QList<int> selectedRows() const override { return isValid() ? places()->selectedRows() : QList<int>{}; }
    bool isColumnSelected(int column) const override { return isValid() && places()->isColumnSelected(column); }
    bool isRowSelected(int row) const override { return isValid() && places()->isRowSelected(row); }
    bool selectRow(int row) override { return isValid() && places()->selectRow(row); }
    bool selectColumn(int column) override { return isValid() && places()->selectColumn(column); }
    bool unselectRow(int row) override { return isValid() && places()->unselectRow(row); }
    bool unselectColumn(int column) override { return isValid() && places()->unselectColumn(column); }
    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        if (!isValid()) return;
        places()->modelChange(event);
        // The cells Qt let go of with the rows that went.
        for (auto it = cells_.begin(); it != cells_.end();) {
            const auto* cell = dynamic_cast<const ListCell*>(QAccessible::accessibleInterface(it.value()));
            if (cell != nullptr && cell->qtCell() != nullptr) {
                ++it;
                continue;
            }
            if (cell != nullptr) QAccessible::deleteAccessibleInterface(it.value());
            it = cells_.erase(it);
        }
    }

protected:
    QAccessibleInterface* Live() const override { return isValid() ? qt() : nullptr; }

private:
    QAccessibleInterface* qt() const { return QAccessible::accessibleInterface(qtTable_); }
    QAccessibleTableInterface* places() const { return qt()->tableInterface(); }

    // Qt's cell as a ListCell; headers and anything else as Qt has them.
    QAccessibleInterface* Ours(QAccessibleInterface* qtChild) const
    {
        if (qtChild == nullptr || qtChild->role() != QAccessible::Cell) return qtChild;
        if (dynamic_cast<ListCell*>(qtChild) != nullptr) return qtChild;
        const QAccessible::Id qtId = QAccessible::uniqueId(qtChild);
        if (const auto known = cells_.constFind(qtId); known != cells_.constEnd()) {
            auto* cell = dynamic_cast<ListCell*>(QAccessible::accessibleInterface(*known));
            if (cell != nullptr && cell->qtCell() == qtChild) return cell;
            // Ours for an earlier Qt cell that had this id.
            if (cell != nullptr) QAccessible::deleteAccessibleInterface(*known);
        }
        auto* cell = new ListCell(view_, qtChild);
        cells_.insert(qtId, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    QPointer<ReportListView> view_;
    QAccessible::Id qtTable_;
    mutable QHash<QAccessible::Id, QAccessible::Id> cells_;  // Qt's cell -> ours
};

QAccessibleInterface* ReportListFactory(const QString& className, QObject* object)
{
    // Qt's own table for the list is asked for from in here, through the
    // same lookup, which must then pass this factory by.
    static bool askingQt = false;
    if (askingQt || className != QLatin1String(ReportListView::staticMetaObject.className())) return nullptr;
    auto* view = qobject_cast<ReportListView*>(object);
    if (view == nullptr) return nullptr;
    askingQt = true;
    QAccessibleInterface* qtTable = QAccessible::queryAccessibleInterface(view);
    askingQt = false;
    return qtTable != nullptr ? new ListTable(view, qtTable) : nullptr;
}

}  // namespace

void InstallReportListAccessibility()
{
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(ReportListFactory);
}

}  // namespace vantor::ui
