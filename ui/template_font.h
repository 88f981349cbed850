// SPDX-License-Identifier: Apache-2.0
// The font a template asks for, or the nearest this system has.
#pragma once

#include <QFont>

#include "ui/dialog_template.h"

namespace vantor::ui {

// The template's family and size on `base`, falling back to a face made to
// the same metrics, else to a sans-serif face of that size where the family
// is not installed. A stand-in wider than the asked face is shrunk to its
// width, so the texts still fit the controls drawn for it.
QFont TemplateFont(const DialogTemplate& tmpl, const QFont& base);

}  // namespace vantor::ui
