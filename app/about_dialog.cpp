// SPDX-License-Identifier: Apache-2.0
#include "app/about_dialog.h"

#include "app/about_dialog_template.h"

namespace vantor {

// Hands the constant About template to the base class and adds no controls of its own.
AboutDialog::AboutDialog(QWidget* owner) : TemplateDialog(ui::templates::AboutDialog, owner) {}

}  // namespace vantor
