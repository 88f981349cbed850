// SPDX-License-Identifier: Apache-2.0
// Dialog units: the measure templates are drawn in, a fraction of the dialog
// font's character size, so a dialog keeps its proportions in any font.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include "ui/dialog_template.h"

class QFont;
class QFontMetrics;

namespace vantor::ui {

// The 52 Latin letters whose average width is a font's character width.
const QString& AverageLetters();

// The dialog base units of one font, in device-independent pixels.
struct DialogUnits {
    int baseX = 0;  // average character width
    int baseY = 0;  // character height

    // Average width over the 52 Latin letters, rounded, and the line height:
    // the measure the templates' dialog units were drawn against.
    static DialogUnits FromFontMetrics(const QFontMetrics& metrics);
    static DialogUnits FromFont(const QFont& font);

    // Each coordinate is converted on its own, rounded to the nearest pixel
    // with halves away from zero.
    int ToPixelsX(int dlu) const;
    int ToPixelsY(int dlu) const;
    QRect ToPixels(const DluRect& r) const;
    QSize ToPixels(int cx, int cy) const;

    friend bool operator==(const DialogUnits&, const DialogUnits&) = default;
};

}  // namespace vantor::ui
