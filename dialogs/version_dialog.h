// SPDX-License-Identifier: Apache-2.0
// A listed device's firmware version, serial number and MAC address, as its
// scan reply gave them: nothing is asked of the device.
#pragma once

#include <QString>

#include "protocol/types.h"
#include "ui/template_dialog.h"

namespace vantor::dialogs {

class VersionDialog : public ui::TemplateDialog {
    Q_OBJECT
public:
    explicit VersionDialog(QWidget* owner = nullptr);

    // Filled by the opener before the dialog is shown.
    MacAddress deviceMac{};
    QString serialNumberText;     // as the device reported it
    QString firmwareVersionText;  // as the device reported it

protected:
    bool DoDataExchange(bool save) override;
    void OnInitDialog() override;

private:
    QString macText;
};

}  // namespace vantor::dialogs
