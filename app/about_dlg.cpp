// SPDX-License-Identifier: Apache-2.0
#include "app/about_dlg.h"

#include "ui/templates/about_dialog.h"

namespace vantor {

// Passes the About template and the owner to the base constructor, nothing more.
AboutDlg::AboutDlg(QWidget* owner) : TemplateDialog(ui::templates::AboutDialog, owner) {}

}  // namespace vantor
