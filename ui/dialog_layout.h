// SPDX-License-Identifier: Apache-2.0
// Builds a dialog's widgets from its template and places them the way the
// template's dialog units mean with the dialog's own font.
#pragma once

#include <QWidget>
#include <unordered_map>
#include <vector>

#include "ui/dialog_template.h"
#include "ui/dialog_units.h"
#include "ui/template_text.h"  // the names and texts the controls are given

class QDialog;

namespace vantor::ui {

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

// Gives the dialog the template's font (TemplateFont), caption, window
// buttons and fixed client size, and creates its controls in template order,
// which is also the tab order; the first control lies on top where controls
// overlap. Call it once, on a dialog without children of its own.
ControlMap LayoutDialog(QDialog& dialog, const DialogTemplate& tmpl);
// The same with given dialog units instead of the font's.
ControlMap LayoutDialog(QDialog& dialog, const DialogTemplate& tmpl, const DialogUnits& units);

}  // namespace vantor::ui
