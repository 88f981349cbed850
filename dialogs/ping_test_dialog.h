// SPDX-License-Identifier: Apache-2.0
// Asks one device to ping an address a number of times with a given size and
// shows the device's answer. The PC itself sends no ICMP: the device pings.
//
// Neither button is marked the default, yet Enter in a field starts the
// test: a dialog without a default button makes its first button, "Start
// test", the default when it is shown. Every way out (Close, Escape, the
// close box) ends a running test's wait.
#pragma once

#include <QString>
#include <cstdint>

#include "dialogs/reply_wait.h"
#include "net/device_channel.h"
#include "protocol/types.h"
#include "ui/template_dialog.h"

namespace vantor::dialogs {

class PingTestDialog : public ui::TemplateDialog {
    Q_OBJECT
public:
    explicit PingTestDialog(DeviceChannel& channel, QWidget* owner = nullptr);

    // Any ending stops the wait, so a late answer finds no one waiting.
    void done(int result) override;

    // Filled by the opener before the dialog is shown.
    AddressValue deviceAddress = 0;  // the target the dialog suggests at first
    MacAddress deviceMac{};
    int deviceArrival = 0;  // the PC's adapter its answer came through; 0 when unknown

protected:
    bool DoDataExchange(bool save) override;
    void OnInitDialog() override;

private:
    // Start test and Enter: reads the fields and asks the device to ping,
    // unless a test is still running; the dialog stays open for the answer.
    void StartTest();
    bool testRunning() const { return wait_.IsWaiting(); }
    void OnAnswer(const SlotAnswer& answer);

    DeviceChannel& channel_;
    std::uint32_t pingCount = 1;
    std::uint32_t pingSize = 32;
    QString testStatusText;
    QString targetAddressText;
    ReplyWait wait_;
};

}  // namespace vantor::dialogs
