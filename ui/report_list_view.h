// SPDX-License-Identifier: Apache-2.0
// The table view behind a report list: rows are chosen whole, so the focus
// frame goes round the whole current row rather than one of its cells, and
// the keys that move the cursor move it between rows.
#pragma once

#include <QElapsedTimer>
#include <QTableView>

#include <vector>

namespace vantor::ui {

class ReportListView : public QTableView {
    Q_OBJECT
public:
    explicit ReportListView(QWidget* parent = nullptr);

    // Where the focus frame is drawn in the viewport: across every column of
    // the current row. Empty without a current row.
    QRect focusFrameRect() const;
    // The colour of the focus frame on the given row background: the row's
    // own text colour where that stands out at least 3:1, else black or white.
    QColor focusFrameColor(bool selectedRow) const;

    // The columns' widths as drawn for a list that does not scroll. While the
    // rows need a scroll bar, or the list is narrower than their sum, the
    // column `yielding` gives up what is missing, so every other column stays
    // whole in sight.
    void SetColumnWidths(std::vector<int> widths, int yielding);

    // Type-ahead: the next row with a cell that begins with what was typed
    // within the keyboard input interval, in whichever column.
    void keyboardSearch(const QString& search) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The view repaints the cell that gains or loses focus; the frame needs
    // the whole row.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    // Coming in from the keyboard selects the current row (the first when
    // there is none), so what acts on the selected row works at once.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Home, End and the sideways keys choose rows, never a column that the
    // whole-row selection does not show.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    bool viewportEvent(QEvent* event) override;

private:
    void UpdateRow(const QModelIndex& index);
    void FitColumns();

    std::vector<int> columnWidths_;
    int yieldingColumn_ = -1;
    QString typed_;
    QElapsedTimer sinceTyped_;
};

}  // namespace vantor::ui
