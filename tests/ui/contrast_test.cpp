// SPDX-License-Identifier: Apache-2.0
#include "ui/contrast.h"

#include <gtest/gtest.h>

namespace vantor::ui {
namespace {

TEST(Contrast, RatiosOfKnownPairs)
{
    struct Case {
        const char* name;
        QColor a;
        QColor b;
        double ratio;
    };
    const Case cases[] = {
        {"black on white, the most there is", Qt::black, Qt::white, 21.0},
        {"a colour on itself", QColor(100, 180, 255), QColor(100, 180, 255), 1.0},
        // The lightest grey that still reads as normal text on white.
        {"#767676 on white", QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
        {"pure red on white", Qt::red, Qt::white, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table gives its ratios to two decimals at most, so a hundredth of slack is allowed:
        // pure red on white comes to 1.05 / 0.2626, about 3.998, and passes as 4.0.
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01);
        EXPECT_DOUBLE_EQ(ContrastRatio(c.a, c.b), ContrastRatio(c.b, c.a)) << "either order";
    }
}

TEST(Contrast, ReadableBackgroundMovesOnlyAsFarAsItMust)
{
    const QColor blue(100, 180, 255);
    EXPECT_EQ(ReadableBackground(blue, Qt::black), blue) << "already reads well";

    // White on this blue has a ratio of only about 2.2, so here the colour has to move, and for
    // light text that means darker.
    const QColor underWhite = ReadableBackground(blue, Qt::white);
    EXPECT_GE(ContrastRatio(underWhite, Qt::white), ReadableContrast);
    EXPECT_LT(underWhite.lightness(), blue.lightness());
    // The same hue and saturation two lightness steps up must already fall short. A result
    // darkened two steps or more beyond need would leave this colour readable and fail.
    const QColor oneLighter =
        QColor::fromHsl(underWhite.hslHue(), underWhite.hslSaturation(), underWhite.lightness() + 2);
    EXPECT_LT(ContrastRatio(oneLighter, Qt::white), ReadableContrast) << "the nearest that reads";

    const QColor navy(0, 0, 60);
    const QColor underBlack = ReadableBackground(navy, Qt::black);
    EXPECT_GT(underBlack.lightness(), navy.lightness()) << "dark text asks for a lighter ground";
    EXPECT_GE(ContrastRatio(underBlack, Qt::black), ReadableContrast);

    // Only two clear cases are checked; pairs of nearly equal lightness are left open here.
    EXPECT_TRUE(IsDarkPair(QColor(0x35, 0x35, 0x35), Qt::white));
    EXPECT_FALSE(IsDarkPair(QColor(0xf0, 0xf0, 0xf0), Qt::black));
}

}  // namespace
}  // namespace vantor::ui
