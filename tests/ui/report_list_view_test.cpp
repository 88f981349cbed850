// SPDX-License-Identifier: Apache-2.0
#include "ui/report_list_view.h"

#include "ui/contrast.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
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

// The focus frame stands out at least 3:1 from the row it surrounds,
// selected or not, in a light palette, a dark one, and one whose own text
// colours would not do.
TEST(ReportListView, FocusFrameStandsOutOnEveryRow)
{
    QPalette faint = QApplication::style()->standardPalette();
    faint.setColor(QPalette::Highlight, QColor(0xcc, 0xe4, 0xf7));
    faint.setColor(QPalette::HighlightedText, QColor(0xb0, 0xc8, 0xe0));
    faint.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    const std::pair<const char*, QPalette> palettes[] = {
        {"light", QApplication::style()->standardPalette()}, {"dark", DarkSamplePalette()}, {"faint", faint}};
    for (const auto& [name, palette] : palettes) {
        SCOPED_TRACE(name);
        ReportListView view;
        view.setPalette(palette);
        for (const bool selected : {false, true}) {
            const QColor ground = palette.color(selected ? QPalette::Highlight : QPalette::Base);
            EXPECT_GE(ContrastRatio(view.focusFrameColor(selected), ground), 3.0) << "selected " << selected;
        }
    }
}

// However many rows and however large the text, the columns that do not
// yield stay whole inside the viewport, and the view never scrolls sideways;
// while nothing scrolls, every column keeps its given width.
TEST(ReportListView, ColumnsOtherThanTheYieldingOneStayWhole)
{
    const std::vector<int> widths{125, 125, 128};
    const int viewWidth = 385;  // the main window's list at its template font
    for (const int pixelSize : {9, 12, 16, 24}) {
        for (const int rows : {0, 3, 8, 20, 200}) {
            SCOPED_TRACE(testing::Message() << pixelSize << " px text, " << rows << " rows");
            QStandardItemModel model(rows, 3);
            for (int row = 0; row < rows; ++row) {
                model.setItem(row, 0, new QStandardItem("198.51.100.200"));
                model.setItem(row, 1, new QStandardItem("A device with a long name"));
                model.setItem(row, 2, new QStandardItem("00:0A:1B:2C:3D:4E"));
            }
            QWidget window;
            auto* view = new ReportListView(&window);
            QFont font = view->font();
            font.setPixelSize(pixelSize);
            view->setFont(font);
            view->verticalHeader()->hide();
            view->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 4);
            view->setModel(&model);
            view->SetColumnWidths(widths, 1);
            view->setGeometry(0, 0, viewWidth, 200);
            window.resize(400, 220);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            QHeaderView* header = view->horizontalHeader();
            const bool scrolls = view->verticalScrollBar()->isVisible();
            EXPECT_EQ(scrolls, rows * view->rowHeight(0) > view->viewport()->height());
            EXPECT_LE(header->sectionViewportPosition(2) + header->sectionSize(2), view->viewport()->width())
                << "the last column whole";
            EXPECT_EQ(header->sectionSize(0), 125);
            EXPECT_EQ(header->sectionSize(2), 128);
            if (!scrolls) EXPECT_EQ(header->sectionSize(1), 125);
            view->scrollToBottom();
            EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
        }
    }
}

}  // namespace
}  // namespace vantor::ui
