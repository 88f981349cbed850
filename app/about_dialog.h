// SPDX-License-Identifier: Apache-2.0
// The About box: the program's name and version, closed by OK, Escape or
// its close box.
#pragma once

#include "ui/template_dialog.h"

namespace vantor {

class AboutDialog : public ui::TemplateDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* owner = nullptr);
};

}  // namespace vantor
