// SPDX-License-Identifier: Apache-2.0
#include "ui/contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vantor::ui {

namespace {

// Undoes the sRGB transfer curve for a channel from 0 to 1: a straight line near black, a power
// curve above it.
double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

QColor WithLightness(const QColor& hsl, int lightness)
{
    return QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness, hsl.alpha()).toRgb();
}

}  // namespace

// The weights add up to 1, so black gives 0 and white 1. Alpha plays no part.
double RelativeLuminance(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) + 0.0722 * Linear(rgb.blueF());
}

// The order of the colours doesn't matter: the result runs from 1 for equal luminance to 1.05 /
// 0.05 = 21 for black and white.
double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableBackground(const QColor& wanted, const QColor& text, double minRatio)
{
    if (ContrastRatio(wanted, text) >= minRatio) return wanted;
    const QColor hsl = wanted.toHsl();
    // Moves away from the text's luminance; on a tie the background gets lighter.
    const bool darker = RelativeLuminance(text) > RelativeLuminance(wanted);
    // Lightness moves the luminance one way only, so the nearest lightness
    // that reads is found by halving; the far end (black or white) is the
    // best there is when none does.
    int readable = darker ? 0 : 255;
    // Starts at the lightness that just failed. For grey 128 under white text at 4.5:1, 64, 96 and
    // 112 pass, 120 fails, 116 and 118 pass, 119 fails, giving 118.
    int unreadable = hsl.lightness();
    while (std::abs(readable - unreadable) > 1) {
        const int middle = (readable + unreadable) / 2;
        if (ContrastRatio(WithLightness(hsl, middle), text) >= minRatio) {
            readable = middle;
        } else {
            unreadable = middle;
        }
    }
    return WithLightness(hsl, readable);
}

bool IsDarkPair(const QColor& background, const QColor& text)
{
    return RelativeLuminance(text) > RelativeLuminance(background);
}

QColor MarkColour(const QColor& preferred, const QColor& background)
{
    if (ContrastRatio(preferred, background) >= VisibleMarkContrast) return preferred;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // The better of the two reaches at least about 4.5:1 on any opaque background.
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

QPalette DarkSamplePalette()
{
    // Roles not set below keep the application's default colours; each setColor covers the active,
    // inactive and disabled groups alike.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x26));
    dark.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    dark.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Highlight, QColor(0x2a, 0x62, 0x9a));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

}  // namespace vantor::ui
