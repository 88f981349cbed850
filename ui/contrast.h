// SPDX-License-Identifier: Apache-2.0
// How well a text colour reads on a background, by the relative luminance
// measure of the web's accessibility guidelines, and a background picked to
// read well under a given text.
#pragma once

#include <QColor>
#include <QPalette>

namespace vantor::ui {

// 0 for black to 1 for white.
double RelativeLuminance(const QColor& color);
// From 1 (the same luminance) to 21 (black on white), either order.
double ContrastRatio(const QColor& a, const QColor& b);

// The contrast normal text needs to read well.
inline constexpr double ReadableContrast = 4.5;

// The colour of wanted's hue and saturation, as near to its lightness as
// can be, on which text reads with at least minRatio: darker under light
// text, lighter under dark text. Wanted itself when it already does.
QColor ReadableBackground(const QColor& wanted, const QColor& text, double minRatio = ReadableContrast);

// The contrast a focus frame or another mark that must be seen needs
// against what it surrounds.
inline constexpr double VisibleMarkContrast = 3.0;

// `preferred` where it stands out at least VisibleMarkContrast from
// `background`, else black or white, whichever stands out more.
QColor MarkColour(const QColor& preferred, const QColor& background);

// A dark palette such as desktops that offer one set, for trying what is
// drawn against dark grounds.
QPalette DarkSamplePalette();

// Whether a palette shows light text on dark ground (for the role pair given).
bool IsDarkPair(const QColor& background, const QColor& text);

}  // namespace vantor::ui
