// SPDX-License-Identifier: Apache-2.0
#include "dialogs/version_dialog.h"

#include <QLineEdit>

#include "dialogs/version_dialog_template.h"
#include "report/device_text.h"

namespace vantor::dialogs {

namespace ids = ui::templates::version_dialog;

// Shows three device values in the fields of the version template. The opener's MAC is turned into
// text first, then one table of id and string pairs serves both directions of the exchange.
VersionDialog::VersionDialog(QWidget* owner) : TemplateDialog(ui::templates::VersionDialog, owner) {}

void VersionDialog::OnInitDialog()
{
    // Made once, before the base class sets the dialog up, so the text is ready when the fields
    // are filled.
    macText = MacText(deviceMac);
    TemplateDialog::OnInitDialog();
}

bool VersionDialog::DoDataExchange(bool save)
{
    // The pointers lead to this dialog's own members, so saving writes straight into them; a new
    // field needs only a row here and its control in the template.
    const std::pair<int, QString*> fields[] = {
        {ids::MacAddress, &macText},
        {ids::SerialNumber, &serialNumberText},
        {ids::FirmwareVersion, &firmwareVersionText},
    };
    for (const auto& [id, text] : fields) {
        auto* edit = controls().get<QLineEdit>(id);
        if (save) {
            *text = edit->text();
        } else {
            edit->setText(*text);
            edit->setCursorPosition(0);  // a long text shows its beginning
        }
    }
    return true;
}

}  // namespace vantor::dialogs
