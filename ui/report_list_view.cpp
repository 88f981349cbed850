// SPDX-License-Identifier: Apache-2.0
#include "ui/report_list_view.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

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

}  // namespace

ReportListView::ReportListView(QWidget* parent) : QTableView(parent)
{
    setItemDelegate(new RowCellDelegate(this));
}

QRect ReportListView::focusFrameRect() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return {};
    const QHeaderView* columns = horizontalHeader();
    return {-horizontalOffset(), rowViewportPosition(current.row()), columns->length(), rowHeight(current.row())};
}

void ReportListView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (!hasFocus() && !viewport()->hasFocus()) return;
    const QRect frame = focusFrameRect();
    if (frame.isEmpty()) return;

    // As an item view's style draws an item's focus, only round the row.
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = frame;
    option.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
    const bool selected = selectionModel() != nullptr && selectionModel()->isRowSelected(currentIndex().row());
    option.backgroundColor = palette().color(selected ? QPalette::Highlight : QPalette::Base);
    QPainter painter(viewport());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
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
    UpdateRow(currentIndex());
}

void ReportListView::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    UpdateRow(currentIndex());
}

void ReportListView::UpdateRow(const QModelIndex& index)
{
    if (!index.isValid()) return;
    viewport()->update(QRect(0, rowViewportPosition(index.row()), viewport()->width(), rowHeight(index.row())));
}

}  // namespace vantor::ui
