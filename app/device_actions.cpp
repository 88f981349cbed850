// SPDX-License-Identifier: Apache-2.0
#include "app/device_actions.h"

#include <QUrl>

#include "app/application.h"
#include "app/network_messages.h"
#include "dialogs/dialog_words.h"
#include "dialogs/link_test_dialog.h"
#include "dialogs/ping_test_dialog.h"
#include "dialogs/set_address_dialog.h"
#include "dialogs/version_dialog.h"
#include "net/adapters.h"
#include "report/device_text.h"
#include "ui/message_box.h"

namespace vantor {

// Turns a listed device into a web page or a modal dialog. Dialog fields are filled before exec(),
// which returns once the dialog closes, so the dialogs can live on the stack. Both tests pass
// through SaySharedMac first. Only OpenOrReaddress reports back, and the main window starts a new
// scan when it returns true.
bool DeviceActions::OpenOrReaddress(const DeviceView& device, const DeviceTable& listed, const MacClashes& clashes)
{
    // Listed once for the whole action: the subnet test and the dialog's
    // adapter list see the same adapters.
    const auto adapters = GetAdapterList(network_.adapters());
    // The message does not end the action: the subnet test still runs on the same result.
    if (!adapters) ShowNetworkMessage(window_, EmptyAdapterListMessage());
    if (IsInLocalSubnet(adapters, device.address, device.arrivalInterface)) {
        Application::OpenPage(window_, QUrl(QStringLiteral("https://") + AddressText(device.address)),
                              tr("The device's web page could not be opened: this PC has no program set up to "
                                 "open it.\n\nOpen this address in a web browser by hand:\n%1"));
        // False whether or not the page opened: no address was changed, so the list needs no new
        // scan.
        return false;
    }
    const auto yes = ui::MessageBox::Show(
        window_,
        tr("Subnet mismatch.\rYour PC's IP address is not in the \rsame subnet as the QX9400's IP "
           "address.\r\rDo you want to change the QX9400's IP address?"),
        tr("Warning"), ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo);
    if (yes != ui::MessageBox::Answer::Yes) return false;

    dialogs::SetAddressDialog dialog(network_, window_);
    dialog.deviceMac = device.mac;
    dialog.deviceArrival = device.arrivalInterface;
    dialog.deviceAddress = device.address;
    dialog.devicePassword = DeviceText(device.password);
    // The dialog gets the adapter list the subnet test used, and the window's list with its
    // clashes.
    dialog.UseAdapters(adapters);
    dialog.UseListed(listed, clashes);
    return dialog.exec() == QDialog::Accepted;
}

void DeviceActions::ShowVersion(const DeviceView& device)
{
    dialogs::VersionDialog dialog(window_);
    dialog.deviceMac = device.mac;
    dialog.firmwareVersionText = DeviceText(device.firmwareVersion);
    dialog.serialNumberText = DeviceText(device.serialNumber);
    dialog.exec();
}

// Returns without a box when the MAC has no clash. Otherwise the box is a notice with no choice to
// make, and the caller's test follows it.
void DeviceActions::SaySharedMac(const MacAddress& mac, const MacClashes& clashes)
{
    if (!clashes.Clashes(mac)) return;
    ui::MessageBox::Show(window_,
                         dialogs::SameMacWords(mac, clashes.AnswerersOf(mac)) +
                             tr("\r\rThe test goes to every one of them; the answer shown is the first to come."),
                         dialogs::WarningCaption(), ui::MessageBox::Icon::Warning);
}

// Unlike the link test, this one also needs the device's address, beside its MAC and the interface
// its answer arrived on.
void DeviceActions::PingTest(const DeviceView& device, const MacClashes& clashes)
{
    SaySharedMac(device.mac, clashes);
    dialogs::PingTestDialog dialog(network_, window_);
    dialog.deviceAddress = device.address;
    dialog.deviceMac = device.mac;
    dialog.deviceArrival = device.arrivalInterface;
    dialog.exec();
}

// Identifies the device by MAC and arrival interface alone; no address is handed over.
void DeviceActions::LinkTest(const DeviceView& device, const MacClashes& clashes)
{
    SaySharedMac(device.mac, clashes);
    dialogs::LinkTestDialog dialog(network_, window_);
    dialog.deviceMac = device.mac;
    dialog.deviceArrival = device.arrivalInterface;
    dialog.exec();
}

}  // namespace vantor
