// A listed device's firmware version, serial number and MAC address, as its
// scan reply gave them: nothing is asked of the device.
#pragma once

#include <QString>

#include "ui/template_dialog.h"

namespace vantor::dialogs {

class ShowVersionDlg : public ui::TemplateDialog {
    Q_OBJECT
public:
    explicit ShowVersionDlg(QWidget* owner = nullptr);

    // Filled by the opener before the dialog is shown.
    QString macText;
    QString serialNumberText;
    QString firmwareVersionText;

protected:
    bool DoDataExchange(bool save) override;
};

}  // namespace vantor::dialogs
