// SPDX-License-Identifier: Apache-2.0
#include "app/about_dialog.h"

#include "ui/templates/about_dialog.h"

namespace vantor {

AboutDialog::AboutDialog(QWidget* owner) : TemplateDialog(ui::templates::AboutDialog, owner) {}

}  // namespace vantor
