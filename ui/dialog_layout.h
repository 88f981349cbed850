// SPDX-License-Identifier: Apache-2.0
// Builds a dialog's widgets from its template and places them the way the
// template's dialog units mean with the dialog's own font.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <unordered_map>
#include <vector>

#include "ui/dialog_template.h"

class QDialog;
class QFont;
class QFontMetrics;

namespace vantor::ui {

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

// What LayoutDialog made: every control that has an id, by id, and every
// control in template order.
class ControlMap {
public:
    QWidget* operator[](int id) const;
    template <class W>
    W* get(int id) const
    {
        return qobject_cast<W*>((*this)[id]);
    }
    bool contains(int id) const { return byId_.contains(id); }
    const std::vector<QWidget*>& inTemplateOrder() const { return ordered_; }
    // The controls as Tab reaches them, those Tab passes by included.
    const std::vector<QWidget*>& inTabOrder() const { return tabOrder_; }

private:
    friend ControlMap LayoutDialog(QDialog&, const DialogTemplate&, const DialogUnits&);
    std::unordered_map<int, QWidget*> byId_;
    std::vector<QWidget*> ordered_;
    std::vector<QWidget*> tabOrder_;
};

// The object name of a control: the name its template gives it, or
// "item<index in the template>" for a control nothing refers to.
QString ControlObjectName(const ControlTemplate& control, int index);

// One of the template's texts as shown: translated in the template's
// context, with the program's version in place of "%1".
QString TemplateText(const DialogTemplate& tmpl, const char* text);

// Gives the dialog the template's font, caption, window buttons and fixed
// client size, and creates its controls in template order, which is also the
// tab order; the first control lies on top where controls overlap. Call it
// once, on a dialog without children of its own.
ControlMap LayoutDialog(QDialog& dialog, const DialogTemplate& tmpl);
// The same with given dialog units instead of the font's.
ControlMap LayoutDialog(QDialog& dialog, const DialogTemplate& tmpl, const DialogUnits& units);

// The font a template asks for, falling back to a sans-serif face of that
// size where the family is not installed.
QFont TemplateFont(const DialogTemplate& tmpl, const QFont& base);

}  // namespace vantor::ui
