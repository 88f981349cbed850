// SPDX-License-Identifier: Apache-2.0
// Makes the widget each kind of template control stands for, with the style
// bits the template gives it, as a child of the dialog being laid out.
#pragma once

#include <QWidget>

#include "ui/dialog_template.h"
#include "ui/dialog_units.h"

class QButtonGroup;
class QDialog;

namespace vantor::ui {

class ControlFactory {
public:
    ControlFactory(QDialog& dialog, const DialogTemplate& tmpl, const DialogUnits& units);

    // The next control of the template, its controls taken in order: radio
    // buttons that follow each other share a group until a control marked
    // GroupStart begins a new one.
    QWidget* Make(const ControlTemplate& c);

private:
    QDialog& dialog_;
    const DialogTemplate& tmpl_;
    const DialogUnits& units_;
    QButtonGroup* radioGroup_ = nullptr;
};

}  // namespace vantor::ui
