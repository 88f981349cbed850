// SPDX-License-Identifier: Apache-2.0
// What a template's controls are called and what they say.
#pragma once

#include <QString>

#include "ui/dialog_template.h"

namespace vantor::ui {

// The object name of a control: the name its template gives it, or
// "item<index in the template>" for a control nothing refers to.
QString ControlObjectName(const ControlTemplate& control, int index);

// One of the template's texts as shown: translated in the template's
// context, with the program's version in place of "%1".
QString TemplateText(const DialogTemplate& tmpl, const char* text);

}  // namespace vantor::ui
