// SPDX-License-Identifier: Apache-2.0
#include "ui/report_list_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <memory>

#include <gtest/gtest.h>

namespace vantor::ui {
namespace {

// Where two pictures of the viewport differ.
QRect Difference(const QImage& a, const QImage& b)
{
    QRect changed;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) changed |= QRect(x, y, 1, 1);
        }
    }
    return changed;
}

// With the focus in the list, the frame goes round the whole current row,
// in every style, and nowhere else.
TEST(ReportListView, FocusFrameCoversTheWholeSelectedRow)
{
    for (const QString& styleName : QStyleFactory::keys()) {
        SCOPED_TRACE(styleName.toStdString());
        std::unique_ptr<QStyle> style(QStyleFactory::create(styleName));
        QStandardItemModel model(4, 3);
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 3; ++column) model.setItem(row, column, new QStandardItem("cell"));
        }
        QWidget window;
        auto* view = new ReportListView(&window);
        auto* other = new QWidget(&window);
        other->setFocusPolicy(Qt::StrongFocus);
        view->setStyle(style.get());
        view->setModel(&model);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setShowGrid(false);
        view->verticalHeader()->hide();
        for (int column = 0; column < 3; ++column) view->horizontalHeader()->resizeSection(column, 60);
        view->setGeometry(0, 0, 260, 140);
        window.resize(300, 160);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

        view->setFocus(Qt::TabFocusReason);
        view->selectionModel()->setCurrentIndex(model.index(1, 1), QItemSelectionModel::ClearAndSelect |
                                                                       QItemSelectionModel::Rows);
        ASSERT_TRUE(view->hasFocus());
        const QImage withFocus = view->viewport()->grab().toImage();
        other->setFocus(Qt::TabFocusReason);
        ASSERT_FALSE(view->hasFocus());
        const QImage withoutFocus = view->viewport()->grab().toImage();

        const QRect row(0, view->rowViewportPosition(1), 180, view->rowHeight(1));
        EXPECT_EQ(view->focusFrameRect(), row);
        const QRect frame = Difference(withFocus, withoutFocus);
        ASSERT_FALSE(frame.isEmpty()) << "a focus frame is drawn";
        // The pictures are in device pixels.
        const auto ratio = static_cast<int>(withFocus.devicePixelRatio());
        const QRect rowPixels(row.topLeft() * ratio, row.size() * ratio);
        EXPECT_TRUE(rowPixels.contains(frame)) << "only round the current row";
        // Across all three columns, not round the current cell alone.
        EXPECT_LE(frame.left(), rowPixels.left() + 3 * ratio);
        EXPECT_GE(frame.right(), rowPixels.right() - 3 * ratio);
    }
}

}  // namespace
}  // namespace vantor::ui
