// SPDX-License-Identifier: Apache-2.0
// What the main window does for one listed device: its web pages, a new
// address, its version, and the ping and link tests. Each action is given the
// device as the table holds it; nothing is read back from the list's texts.
#pragma once

#include <QCoreApplication>

#include "net/device_table.h"
#include "net/network_runtime.h"
#include "protocol/mac_clash.h"

class QWidget;

namespace vantor {

class DeviceActions {
    Q_DECLARE_TR_FUNCTIONS(DeviceActions)

public:
    // `window` owns the dialogs and boxes the actions show.
    DeviceActions(QWidget* window, NetworkRuntime& network) : window_(window), network_(network) {}

    // Opens the device's web pages when it shares a subnet with the PC;
    // otherwise offers a new address. True when a new address was sent, after
    // which the list is to be scanned again. `listed` and `clashes` are the
    // window's list, which tells who holds an address already.
    bool OpenOrReaddress(const DeviceView& device, const DeviceTable& listed, const MacClashes& clashes);
    void ShowVersion(const DeviceView& device);
    // A test changes nothing on the device, so it goes on for a MAC that
    // several devices answer as (in `clashes`), after saying so.
    void PingTest(const DeviceView& device, const MacClashes& clashes);
    void LinkTest(const DeviceView& device, const MacClashes& clashes);

private:
    void SaySharedMac(const MacAddress& mac, const MacClashes& clashes);

    QWidget* window_;
    NetworkRuntime& network_;
};

}  // namespace vantor
