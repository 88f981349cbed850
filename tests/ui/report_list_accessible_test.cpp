// SPDX-License-Identifier: Apache-2.0
// The report list as a screen reader reaches it: its cells act on their row
// as a double-click or the menu key does.
#include "ui/report_list_view.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace vantor::ui {
namespace {

// The menu requests that reach the list as the menu key sends them.
class MenuKeyCatcher : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ContextMenu) return false;
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        if (menu->reason() == QContextMenuEvent::Keyboard) at.push_back(menu->pos());
        return true;
    }
    std::vector<QPoint> at;
};

class ReportListAccessibility : public ::testing::Test {
protected:
    static constexpr int Rows = 3;
    static constexpr int Columns = 3;

    void SetUp() override
    {
        for (int row = 0; row < Rows; ++row) {
            for (int column = 0; column < Columns; ++column) {
                model_.setItem(row, column, new QStandardItem(QStringLiteral("r%1c%2").arg(row).arg(column)));
            }
        }
        view_ = std::make_unique<ReportListView>();
        view_->setModel(&model_);
        view_->setSelectionBehavior(QAbstractItemView::SelectRows);
        view_->setSelectionMode(QAbstractItemView::SingleSelection);
        view_->setContextMenuPolicy(Qt::CustomContextMenu);
        view_->resize(300, 200);
        view_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
        view_->selectRow(0);
        table_ = QAccessible::queryAccessibleInterface(view_.get());
        ASSERT_NE(table_, nullptr);
        ASSERT_NE(table_->tableInterface(), nullptr);
    }

    QAccessibleInterface* Cell(int row, int column) const { return table_->tableInterface()->cellAt(row, column); }

    QStandardItemModel model_;
    std::unique_ptr<ReportListView> view_;
    QAccessibleInterface* table_ = nullptr;
};

// Each action on each column's cell acts on that cell's row, from the event
// loop (a screen reader's request must not wait for a dialog the action
// opens), and never only toggles the cell's selection.
TEST_F(ReportListAccessibility, ACellsActionsActOnItsRow)
{
    struct Case {
        const char* what;
        QString action;
        bool menu;
    };
    const std::vector<Case> cases{{"the double-click's action", QAccessibleActionInterface::pressAction(), false},
                                  {"the device menu", QAccessibleActionInterface::showMenuAction(), true}};
    for (const Case& c : cases) {
        for (int column = 0; column < Columns; ++column) {
            SCOPED_TRACE(std::string(c.what) + ", column " + std::to_string(column));
            view_->selectRow(0);
            MenuKeyCatcher menus;
            view_->installEventFilter(&menus);
            const auto uninstall = qScopeGuard([&] { view_->removeEventFilter(&menus); });
            QSignalSpy doubleClicks(view_.get(), &QAbstractItemView::doubleClicked);

            QAccessibleInterface* cell = Cell(2, column);
            ASSERT_NE(cell, nullptr);
            QAccessibleActionInterface* actions = cell->actionInterface();
            ASSERT_NE(actions, nullptr);
            EXPECT_EQ(actions->actionNames(), (QStringList{QAccessibleActionInterface::pressAction(),
                                                           QAccessibleActionInterface::showMenuAction()}));
            actions->doAction(c.action);
            EXPECT_TRUE(doubleClicks.isEmpty() && menus.at.empty()) << "not while the screen reader waits";

            if (c.menu) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return !menus.at.empty(); }));
                ASSERT_EQ(menus.at.size(), 1u);
                EXPECT_EQ(view_->indexAt(menus.at.front()).row(), 2) << "the menu opens at the cell's row";
                EXPECT_TRUE(doubleClicks.isEmpty());
            } else {
                ASSERT_TRUE(doubleClicks.wait(5000));
                ASSERT_EQ(doubleClicks.size(), 1);
                EXPECT_EQ(doubleClicks.front().front().value<QModelIndex>(), model_.index(2, column));
                EXPECT_TRUE(menus.at.empty());
            }
            // What acts on the selected row acts on this one.
            EXPECT_EQ(view_->selectionModel()->selectedRows(), QModelIndexList{model_.index(2, 0)});
            EXPECT_EQ(view_->currentIndex().row(), 2);
        }
    }
}

// An action no cell offers, or one on a cell whose row is gone, does nothing.
TEST_F(ReportListAccessibility, OtherActionsAndGoneRowsDoNothing)
{
    QSignalSpy doubleClicks(view_.get(), &QAbstractItemView::doubleClicked);
    QAccessibleInterface* cell = Cell(1, 0);
    ASSERT_NE(cell, nullptr);
    cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QAccessibleInterface* last = Cell(2, 1);
    ASSERT_NE(last, nullptr);
    const QAccessible::Id lastId = QAccessible::uniqueId(last);
    model_.removeRow(2);
    // The id outlives the cell only while a screen reader has not been told.
    if (QAccessibleInterface* gone = QAccessible::accessibleInterface(lastId)) {
        EXPECT_FALSE(gone->isValid());
        gone->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    EXPECT_FALSE(doubleClicks.wait(200)) << "neither a toggle nor a gone row acts";
    EXPECT_EQ(view_->selectionModel()->selectedRows(), QModelIndexList{model_.index(0, 0)});
}

// One object per cell, found the same way from every side: by place, by
// index in the table, and back from the cell to its table.
TEST_F(ReportListAccessibility, EachCellIsOneObjectWhicheverWayItIsReached)
{
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
            QAccessibleInterface* cell = Cell(row, column);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_EQ(cell->text(QAccessible::Name), model_.item(row, column)->text());
            EXPECT_EQ(cell, Cell(row, column));
            const int index = table_->indexOfChild(cell);
            ASSERT_GE(index, 0);
            EXPECT_EQ(table_->child(index), cell);
            EXPECT_EQ(cell->parent(), table_);
            ASSERT_NE(cell->tableCellInterface(), nullptr);
            EXPECT_EQ(cell->tableCellInterface()->table(), table_);
            EXPECT_EQ(cell->tableCellInterface()->rowIndex(), row);
            EXPECT_EQ(cell->tableCellInterface()->columnIndex(), column);
            EXPECT_TRUE(cell->rect().intersects(table_->rect()));
        }
    }
    // The focused cell is the current one, as the list hands it out.
    view_->setFocus();
    view_->setCurrentIndex(model_.index(1, 2));
    EXPECT_EQ(table_->focusChild(), Cell(1, 2));
    EXPECT_EQ(table_->tableInterface()->selectedCells().size(), Columns);
    EXPECT_EQ(table_->tableInterface()->selectedCells().front(), Cell(1, 0));
}

// With a screen reader listening, Qt's item view tells the list's table
// what changed (without one, and offscreen, it tells nothing, so the test
// tells it the same): rows that go take their cells with them, the rest
// follow their rows, a new model brings new cells.
TEST_F(ReportListAccessibility, CellsFollowTheirRows)
{
    const auto tell = [&](QAccessibleTableModelChangeEvent::ModelChangeType change, int first, int last) {
        QAccessibleTableModelChangeEvent event(view_.get(), change);
        event.setFirstRow(first);
        event.setLastRow(last);
        table_->tableInterface()->modelChange(&event);
    };
    const QAccessible::Id firstRowId = QAccessible::uniqueId(Cell(0, 0));
    const QAccessible::Id lastRowId = QAccessible::uniqueId(Cell(2, 0));
    model_.removeRow(0);
    tell(QAccessibleTableModelChangeEvent::RowsRemoved, 0, 0);
    EXPECT_EQ(QAccessible::accessibleInterface(firstRowId), nullptr) << "the removed row's cell is gone";
    QAccessibleInterface* moved = QAccessible::accessibleInterface(lastRowId);
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(moved->isValid());
    EXPECT_EQ(moved->tableCellInterface()->rowIndex(), 1);
    EXPECT_EQ(moved->text(QAccessible::Name), QStringLiteral("r2c0"));
    EXPECT_EQ(moved, Cell(1, 0));

    model_.clear();
    tell(QAccessibleTableModelChangeEvent::ModelReset, -1, -1);
    EXPECT_EQ(table_->tableInterface()->rowCount(), 0);
    EXPECT_EQ(QAccessible::accessibleInterface(lastRowId), nullptr) << "a new model, new cells";
    model_.appendRow(new QStandardItem(QStringLiteral("again")));
    tell(QAccessibleTableModelChangeEvent::RowsInserted, 0, 0);
    ASSERT_NE(Cell(0, 0), nullptr);
    EXPECT_EQ(Cell(0, 0)->text(QAccessible::Name), QStringLiteral("again"));
}

// A second list has a table of its own, and the first keeps its table when
// the second goes.
TEST_F(ReportListAccessibility, EachListHasItsOwnTable)
{
    auto second = std::make_unique<ReportListView>();
    QStandardItemModel other(1, 1);
    other.setItem(0, 0, new QStandardItem(QStringLiteral("only")));
    second->setModel(&other);
    QAccessibleInterface* secondTable = QAccessible::queryAccessibleInterface(second.get());
    ASSERT_NE(secondTable, nullptr);
    ASSERT_NE(secondTable, table_);
    ASSERT_NE(secondTable->tableInterface()->cellAt(0, 0), nullptr);
    EXPECT_EQ(secondTable->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("only"));
    const QAccessible::Id secondId = QAccessible::uniqueId(secondTable);
    second.reset();
    EXPECT_EQ(QAccessible::accessibleInterface(secondId), nullptr);
    EXPECT_EQ(table_, QAccessible::queryAccessibleInterface(view_.get()));
    EXPECT_TRUE(table_->isValid());
    EXPECT_EQ(Cell(0, 0)->text(QAccessible::Name), QStringLiteral("r0c0"));
}

}  // namespace
}  // namespace vantor::ui
