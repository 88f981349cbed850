// SPDX-License-Identifier: Apache-2.0
// Gives one device a new IP configuration, DHCP or a fixed address and mask,
// beside the PC's own adapters, from which it can suggest a fixed address.
// OK checks the entries, asks for the device's password and sends one
// set-address request; nothing answers it, the opener scans again instead.
#pragma once

#include <QString>
#include <optional>

#include "dialogs/adapter_entries.h"
#include "net/device_channel.h"
#include "net/device_table.h"
#include "protocol/address_holders.h"
#include "protocol/mac_clash.h"
#include "protocol/types.h"
#include "ui/template_dialog.h"

namespace vantor::dialogs {

class SetAddressDialog : public ui::TemplateDialog {
    Q_OBJECT
public:
    // The channel gives the PC's MAC (the request's sender), the way out for
    // the request and the PC's adapters.
    explicit SetAddressDialog(DeviceChannel& channel, QWidget* owner = nullptr);
    ~SetAddressDialog() override;

    // OK: sends the new configuration and ends the dialog when no other
    // device answers with the same MAC, the entries pass their checks, the
    // user lets a known holder of the address be and the password is right;
    // otherwise the dialog stays open with the entries as typed.
    void accept() override;

    // Set by the opener before the dialog is shown.
    MacAddress deviceMac{};
    int deviceArrival = 0;  // the PC's adapter its answer came through; 0 when unknown
    QString devicePassword;         // as the device reported it; never shown
    AddressValue deviceAddress = 0;  // the device's current address, shown at first
    // The PC's adapters as the opener already listed them (absent: the list
    // could not be had), so one action lists them once. Without this the
    // dialog lists them itself.
    void UseAdapters(std::optional<AdapterList> list);
    // The devices the opener lists and the MACs that more than one device
    // answered as, from the same scan. Both must outlive the dialog. Without
    // them no device is known to hold an address.
    void UseListed(const DeviceTable& listed, const MacClashes& clashes);

protected:
    bool DoDataExchange(bool save) override;
    void OnInitDialog() override;

private:
    void OnSelChangeAdapter();
    void OnObtainAutomatic();
    void OnUseFollowing();
    void OnSuggestSettings();

    const AdapterEntry* FindAdapter(int position) const;
    // The PC fields for that adapter, or empty ones without it.
    void ShowAdapter(const AdapterEntry* entry);
    void SelectFixedRadio();
    void EnableBridgeFields(bool enable);
    bool PasswordAccepted();
    // The PC's addresses and the listed devices'.
    AddressBook Holders() const;
    // Says so and is true when several devices answer as this MAC.
    bool RefusedForClash();
    // Asks, when the PC or a listed device holds `address`, whether to give
    // it all the same; true when nobody holds it or the user said Yes.
    bool HolderAccepted(AddressValue address);

    DeviceChannel& channel_;
    std::optional<std::optional<AdapterList>> givenAdapters_;
    const AdapterEntry* shownAdapter_ = nullptr;
    QString bridgeAddressText;
    QString pcAddressText;
    QString pcMaskText;
    QString addressSourceText;
    QString bridgeMaskText;
    AdapterEntries adapters;
    std::optional<AdapterList> pcAdapters_;  // as listed when the dialog opened
    const DeviceTable* listed_ = nullptr;
    const MacClashes* clashes_ = nullptr;
    // Follows the radio clicks, never read back from the radios.
    bool dhcpMode = false;
};

}  // namespace vantor::dialogs
