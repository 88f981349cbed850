// SPDX-License-Identifier: Apache-2.0
// The table view behind a report list: rows are chosen whole, so the focus
// frame goes round the whole current row rather than one of its cells.
#pragma once

#include <QTableView>

namespace vantor::ui {

class ReportListView : public QTableView {
    Q_OBJECT
public:
    explicit ReportListView(QWidget* parent = nullptr);

    // Where the focus frame is drawn in the viewport: across every column of
    // the current row. Empty without a current row.
    QRect focusFrameRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The view repaints the cell that gains or loses focus; the frame needs
    // the whole row.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void UpdateRow(const QModelIndex& index);
};

}  // namespace vantor::ui
