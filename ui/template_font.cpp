// SPDX-License-Identifier: Apache-2.0
#include "ui/template_font.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>

#include "ui/dialog_units.h"

namespace vantor::ui {

namespace {

// Faces the templates ask for, with the faces made to the same metrics that
// can stand in for them, and the average width of their letters in ems.
struct KnownFace {
    const char* family;
    const char* twins[2];
    double averageLetterWidth;
};
// Arial's letters are as wide as Helvetica's, whose widths are public.
constexpr KnownFace KnownFaces[] = {
    {"Arial", {"Liberation Sans", "Arimo"}, 0.5834},
};

}  // namespace

QFont TemplateFont(const DialogTemplate& tmpl, const QFont& base)
{
    if (tmpl.fontFamily == nullptr) return base;
    const QString requested = QString::fromUtf8(tmpl.fontFamily);
    const KnownFace* known = nullptr;
    for (const KnownFace& face : KnownFaces) {
        if (requested.compare(QLatin1String(face.family), Qt::CaseInsensitive) == 0) known = &face;
    }

    QStringList families{requested};
    if (known != nullptr) {
        for (const char* twin : known->twins) families << QString::fromLatin1(twin);
    }
    QFont font = base;
    font.setFamilies(families);
    // Without any of them, a face of the same kind rather than whatever the
    // system would take.
    font.setStyleHint(QFont::SansSerif);
    if (tmpl.fontPointSize > 0) font.setPointSize(tmpl.fontPointSize);
    if (known == nullptr) return font;

    const QFontInfo resolved(font);
    if (families.contains(resolved.family(), Qt::CaseInsensitive)) return font;
    // A stand-in with wider letters would overrun the controls the texts
    // were measured for; shrink it until its letters are, on average, as
    // wide as the requested face's.
    const QString& letters = AverageLetters();
    const double average = QFontMetricsF(font).horizontalAdvance(letters) / static_cast<double>(letters.size());
    const double wanted = known->averageLetterWidth * resolved.pixelSize();
    if (average <= wanted) return font;
    const double scale = wanted / average;
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * scale);
    } else {
        font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * scale)));
    }
    return font;
}

}  // namespace vantor::ui
