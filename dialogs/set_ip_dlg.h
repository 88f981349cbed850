// Gives one device a new IP configuration, DHCP or a fixed address and mask,
// beside the PC's own adapters, from which it can suggest a fixed address.
// OK checks the entries, asks for the device's password and sends one
// set-address request; nothing answers it, the opener scans again instead.
#pragma once

#include <QString>

#include "dialogs/adapter_entries.h"
#include "net/device_channel.h"
#include "protocol/types.h"
#include "ui/template_dialog.h"

namespace vantor::dialogs {

class SetIPDlg : public ui::TemplateDialog {
    Q_OBJECT
public:
    // The channel gives the PC's MAC (the request's sender), the way out for
    // the request and the PC's adapters.
    explicit SetIPDlg(DeviceChannel& channel, QWidget* owner = nullptr);
    ~SetIPDlg() override;

    // Set by the opener before the dialog is shown.
    MacAddress deviceMac{};
    QString devicePassword;     // as the device reported it; never shown
    QString bridgeAddressText;  // the device's current address at first

protected:
    bool DoDataExchange(bool save) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    void OnSelChangeAdapter();
    void OnObtainAutomatic();
    void OnUseFollowing();
    void OnSuggestSettings();

    void AddAdapter(const QString& addressText, const QString& maskText, bool dhcpEnabled);
    const AdapterEntry* FindAdapter(int position) const;
    // The PC fields for that adapter, or empty ones without it.
    void ShowAdapter(const AdapterEntry* entry);
    void SelectFixedRadio();
    void EnableBridgeFields(bool enable);
    bool PasswordAccepted();

    DeviceChannel& channel_;
    QString pcAddressText;
    QString pcMaskText;
    QString addressSourceText;
    QString bridgeMaskText;
    AdapterEntries adapters;
    // Follows the radio clicks, never read back from the radios.
    bool dhcpMode = false;
};

}  // namespace vantor::dialogs
