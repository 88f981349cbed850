// SPDX-License-Identifier: Apache-2.0
#include "ui/report_list_view.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <numeric>

#include "ui/contrast.h"
#include "ui/report_list_accessible.h"

namespace vantor::ui {

namespace {

// Cells draw everything but the focus frame, which the view draws once
// round the row.
class RowCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell(option);
        cell.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, cell, index);
    }
};

// Thin enough to leave the row's text clear, thick enough to be seen.
constexpr int FocusFrameWidth = 2;

}  // namespace

ReportListView::ReportListView(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new RowCellDelegate(this));
    InstallReportListAccessibility();
}

QRect ReportListView::focusFrameRect() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return {};
    const QHeaderView* columns = horizontalHeader();
    return {-horizontalOffset(), rowViewportPosition(current.row()), columns->length(), rowHeight(current.row())};
}

QColor ReportListView::focusFrameColor(bool selectedRow) const
{
    const QColor background = palette().color(selectedRow ? QPalette::Highlight : QPalette::Base);
    return MarkColour(palette().color(selectedRow ? QPalette::HighlightedText : QPalette::Text), background);
}

void ReportListView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!hasFocus() && !viewport()->hasFocus()) return;
    const QRect frame = focusFrameRect();
    if (frame.isEmpty()) return;

    // Drawn here rather than by the style: some styles draw the focus of an
    // item as a faint dotted line that hardly shows on either background.
    const bool selected = selectionModel() != nullptr && selectionModel()->isRowSelected(currentIndex().row());
    QPainter painter(viewport());
    QPen pen(focusFrameColor(selected), FocusFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const int inset = FocusFrameWidth / 2;
    painter.drawRect(frame.adjusted(inset, inset, -inset - 1 + FocusFrameWidth % 2, -inset - 1 + FocusFrameWidth % 2));
}

void ReportListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    UpdateRow(previous);
    UpdateRow(current);
}

void ReportListView::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // A click chooses its own row; coming back to the window leaves the
    // selection as the user left it.
    const bool fromKeyboard = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
                              event->reason() == Qt::ShortcutFocusReason;
    if (fromKeyboard && model() != nullptr && selectionModel() != nullptr &&
        !selectionModel()->hasSelection() && model()->rowCount(rootIndex()) > 0) {
        QModelIndex current = currentIndex();
        if (!current.isValid()) current = model()->index(0, 0, rootIndex());
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    UpdateRow(currentIndex());
}

void ReportListView::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    UpdateRow(currentIndex());
}

QModelIndex ReportListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    if (model() == nullptr) return {};
    // After a move, what is typed next starts a new search.
    typed_.clear();
    const int rows = model()->rowCount(rootIndex());
    const QModelIndex current = currentIndex();
    const int column = current.isValid() ? current.column() : 0;
    switch (cursorAction) {
    case MoveHome:
        return rows > 0 ? model()->index(0, column, rootIndex()) : QModelIndex();
    case MoveEnd:
        return rows > 0 ? model()->index(rows - 1, column, rootIndex()) : QModelIndex();
    case MoveLeft:
    case MoveRight:
    case MovePrevious:
    case MoveNext:
        // The row is the item; the cell within it is nothing to move to.
        return current;
    default:
        return QTableView::moveCursor(cursorAction, modifiers);
    }
}

void ReportListView::keyboardSearch(const QString& search)
{
    if (model() == nullptr || search.isEmpty()) return;
    const int rows = model()->rowCount(rootIndex());
    const int columns = model()->columnCount(rootIndex());
    if (rows == 0) return;
    if (!sinceTyped_.isValid() || sinceTyped_.elapsed() > QApplication::keyboardInputInterval()) typed_.clear();
    sinceTyped_.restart();
    typed_ += search;

    // One letter typed again and again steps through the rows it begins;
    // more letters narrow the search from the current row on.
    const bool oneLetterAgain = typed_.count(typed_.front()) == typed_.size();
    const QString wanted = oneLetterAgain ? typed_.left(1) : typed_;
    const QModelIndex current = currentIndex();
    const int from = current.isValid() ? current.row() + ((oneLetterAgain || typed_.size() == 1) ? 1 : 0) : 0;
    for (int step = 0; step < rows; ++step) {
        const int row = (from + step) % rows;
        for (int column = 0; column < columns; ++column) {
            const QString text = model()->index(row, column, rootIndex()).data(Qt::DisplayRole).toString();
            if (!text.startsWith(wanted, Qt::CaseInsensitive)) continue;
            const QModelIndex found = model()->index(row, current.isValid() ? current.column() : 0, rootIndex());
            selectionModel()->setCurrentIndex(found, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            scrollTo(found);
            return;
        }
    }
}

void ReportListView::SetColumnWidths(std::vector<int> widths, int yielding)
{
    columnWidths_ = std::move(widths);
    yieldingColumn_ = yielding;
    FitColumns();
}

bool ReportListView::viewportEvent(QEvent* event)
{
    // The viewport narrows when the vertical scroll bar comes, though the
    // view keeps its size.
    if (event->type() == QEvent::Resize) FitColumns();
    return QTableView::viewportEvent(event);
}

void ReportListView::FitColumns()
{
    if (columnWidths_.empty()) return;
    QHeaderView* header = horizontalHeader();
    const int total = std::accumulate(columnWidths_.begin(), columnWidths_.end(), 0);
    const int missing = std::max(0, total - viewport()->width());
    for (int column = 0; column < static_cast<int>(columnWidths_.size()); ++column) {
        int width = columnWidths_[static_cast<std::size_t>(column)];
        if (column == yieldingColumn_) width = std::max(header->minimumSectionSize(), width - missing);
        header->resizeSection(column, width);
    }
}

void ReportListView::UpdateRow(const QModelIndex& index)
{
    if (!index.isValid()) return;
    viewport()->update(QRect(0, rowViewportPosition(index.row()), viewport()->width(), rowHeight(index.row())));
}

}  // namespace vantor::ui
