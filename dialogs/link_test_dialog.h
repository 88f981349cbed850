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

    // Any ending stops the wait, so a late answer finds no one waiting.
    void done(int result) override;

    // Filled by the opener before the dialog is shown.
    MacAddress deviceMac{};
    int deviceArrival = 0;  // the PC's adapter its answer came through; 0 when unknown

protected:
    bool DoDataExchange(bool save) override;

private:
    // Start test and Enter: asks the device for its link state, unless a
    // test is still running; the dialog stays open for the answer.
    void StartTest();
    bool testRunning() const { return wait_.IsWaiting(); }
    void OnAnswer(const SlotAnswer& answer);

    DeviceChannel& channel_;
    QString detailText;
    QString testStatusText;
    ReplyWait wait_;
};

}  // namespace vantor::dialogs
