// SPDX-License-Identifier: Apache-2.0
// Asks one device for the state of its wireless connection and for its
// interface report with counters, and shows both.
#pragma once

#include <QString>

#include "dialogs/reply_wait.h"
#include "net/device_channel.h"
#include "protocol/types.h"
#include "ui/template_dialog.h"

namespace vantor::dialogs {

class LinkTestDialog : public ui::TemplateDialog {
    Q_OBJECT
public:
    explicit LinkTestDialog(DeviceChannel& channel, QWidget* owner = nullptr);

    // Ends the dialog: the test, check or prompt it holds decides how.
    void accept() override;
    void reject() override;

    // Filled by the opener before the dialog is shown.
    MacAddress deviceMac{};
    int deviceArrival = 0;  // the PC's adapter its answer came through; 0 when unknown

protected:
    bool DoDataExchange(bool save) override;

private:
    bool testRunning() const { return wait_.IsWaiting(); }
    void OnAnswer(const SlotAnswer& answer);

    DeviceChannel& channel_;
    QString detailText;
    QString testStatusText;
    ReplyWait wait_;
};

}  // namespace vantor::dialogs
