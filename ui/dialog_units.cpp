// SPDX-License-Identifier: Apache-2.0
#include "ui/dialog_units.h"

#include <QFont>
#include <QFontMetrics>

namespace vantor::ui {

namespace {

// a * b / c rounded to the nearest integer, halves away from zero; c > 0.
int ScaleRounded(int a, int b, int c)
{
    // Widened first, as the product of two ints can overflow an int.
    const long long product = static_cast<long long>(a) * b;
    const long long twice = 2 * product;
    const long long divisor = 2LL * c;
    // Division drops the fraction toward zero, so half the divisor is added with the product's own
    // sign: 3 * 6 / 4 gives (36 + 4) / 8 = 5, and -3 gives -5.
    return static_cast<int>(product >= 0 ? (twice + c) / divisor : (twice - c) / divisor);
}

}  // namespace

const QString& AverageLetters()
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return letters;
}

DialogUnits DialogUnits::FromFontMetrics(const QFontMetrics& metrics)
{
    const int letters = metrics.horizontalAdvance(AverageLetters());
    // 52 letters over 26 is twice the average width; adding 1 and halving rounds it: 340 pixels
    // give 13, then 7.
    return {(letters / 26 + 1) / 2, metrics.height()};
}

DialogUnits DialogUnits::FromFont(const QFont& font)
{
    return FromFontMetrics(QFontMetrics(font));
}

int DialogUnits::ToPixelsX(int dlu) const
{
    return ScaleRounded(dlu, baseX, 4);
}

int DialogUnits::ToPixelsY(int dlu) const
{
    return ScaleRounded(dlu, baseY, 8);
}

QRect DialogUnits::ToPixels(const DluRect& r) const
{
    // Position and size are rounded separately: with baseX 6, x = 1 and cx = 1 become 2 each,
    // though 2 units alone make 3.
    return {ToPixelsX(r.x), ToPixelsY(r.y), ToPixelsX(r.cx), ToPixelsY(r.cy)};
}

QSize DialogUnits::ToPixels(int cx, int cy) const
{
    return {ToPixelsX(cx), ToPixelsY(cy)};
}

}  // namespace vantor::ui
