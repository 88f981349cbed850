// SPDX-License-Identifier: Apache-2.0
#include "ui/icons.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

namespace vantor::ui {
namespace {

// The list is kept by hand: an icon that isn't entered here is not covered by the test below.
constexpr int AllIcons[] = {icon_id::Application, icon_id::Scan,    icon_id::Ok,        icon_id::Cancel,
                            icon_id::Quit,        icon_id::Refresh, icon_id::StartTest, icon_id::Suggest};

// Share of the picture's area that is drawn on (not transparent).
double Coverage(const QImage& image)
{
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Alpha runs to 255, so pixels up to about a quarter opaque, such as faint smoothed rims,
        // don't count as drawn.
        for (int x = 0; x < image.width(); ++x) drawn += qAlpha(image.pixel(x, y)) > 64 ? 1 : 0;
    }
    // The cast comes before the division, which would otherwise be done in integers and give 0 for
    // any partly drawn picture. 64 drawn pixels of 16 x 16 give 0.25.
    return double(drawn) / (image.width() * image.height());
}

TEST(Icons, EveryIconIsAValidSquarePictureThatFillsItsSizeAtEveryScale)
{
    for (const int id : AllIcons) {
        SCOPED_TRACE(id);
        QSvgRenderer svg(IconPath(id));
        ASSERT_TRUE(svg.isValid());
        EXPECT_EQ(svg.viewBoxF(), QRectF(0, 0, 32, 32));

        const QIcon icon = LoadIcon(id);
        ASSERT_FALSE(icon.isNull());
        for (const int side : {16, 20, 32, 48, 64, 256}) {
            SCOPED_TRACE(side);
            // The ratio of 1.0 makes the picture's pixels equal the size asked for, whatever the
            // screen's ratio.
            const QImage image = icon.pixmap(QSize(side, side), 1.0).toImage();
            ASSERT_EQ(image.size(), QSize(side, side)) << "drawn at the size asked, not a scaled copy";
            // Neither a speck nor a full square: a glyph with room around it.
            const double coverage = Coverage(image);
            EXPECT_GT(coverage, 0.12);
            EXPECT_LT(coverage, 0.9);
        }
    }
}

TEST(Icons, UnknownIdGivesAnEmptyIcon)
{
    EXPECT_TRUE(LoadIcon(4711).isNull());
    // The path is checked too, so the empty icon is not just a file that failed to load.
    EXPECT_FALSE(QFile::exists(IconPath(4711)));
}

}  // namespace
}  // namespace vantor::ui
