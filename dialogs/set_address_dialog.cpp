// SPDX-License-Identifier: Apache-2.0
#include "dialogs/set_address_dialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <optional>
#include <utility>

#include "dialogs/dialog_words.h"
#include "dialogs/password_dialog.h"
#include "dialogs/secret_text.h"
#include "dialogs/set_address_dialog_template.h"
#include "net/address_book.h"
#include "protocol/address_rules.h"
#include "protocol/entry_rules.h"
#include "protocol/requests.h"
#include "report/device_text.h"
#include "report/text_escape.h"
#include "ui/announce.h"
#include "ui/message_box.h"

namespace vantor::dialogs {

namespace ids = ui::templates::set_address_dialog;

SetAddressDialog::SetAddressDialog(DeviceChannel& channel, QWidget* owner)
    : TemplateDialog(ui::templates::SetAddressDialog, owner), channel_(channel)
{
    const ui::ControlMap& c = controls();
    // A line chosen by the user, not one set from code: OnInitDialog fills
    // and selects with the combo's signals blocked.
    connect(c.get<QComboBox>(ids::AdapterCombo), &QComboBox::currentIndexChanged, this,
            &SetAddressDialog::OnSelChangeAdapter);
    // clicked, unlike toggled, is not emitted when code checks a radio.
    connect(c.get<QAbstractButton>(ids::ObtainAutomatic), &QAbstractButton::clicked, this,
            &SetAddressDialog::OnObtainAutomatic);
    connect(c.get<QAbstractButton>(ids::UseFollowing), &QAbstractButton::clicked, this,
            &SetAddressDialog::OnUseFollowing);
    connect(c.get<QAbstractButton>(ids::SuggestButton), &QAbstractButton::clicked, this,
            &SetAddressDialog::OnSuggestSettings);
}

SetAddressDialog::~SetAddressDialog()
{
    WipeText(devicePassword);
}

bool SetAddressDialog::DoDataExchange(bool save)
{
    const std::pair<int, QString*> fields[] = {
        {ids::BridgeAddress, &bridgeAddressText}, {ids::PcAddress, &pcAddressText},
        {ids::PcMask, &pcMaskText},               {ids::AddressSource, &addressSourceText},
        {ids::BridgeMask, &bridgeMaskText},
    };
    for (const auto& [id, text] : fields) {
        auto* edit = controls().get<QLineEdit>(id);
        if (save) {
            *text = edit->text();
        } else {
            edit->setText(*text);
        }
    }
    return true;
}

void SetAddressDialog::UseAdapters(std::optional<AdapterList> list)
{
    givenAdapters_ = std::move(list);
}

void SetAddressDialog::UseListed(const DeviceTable& listed, const MacClashes& clashes)
{
    listed_ = &listed;
    clashes_ = &clashes;
}

void SetAddressDialog::OnInitDialog()
{
    TemplateDialog::OnInitDialog();

    auto* combo = controls().get<QComboBox>(ids::AdapterCombo);
    {
        const QSignalBlocker quiet(combo);
        const auto list = givenAdapters_ ? *givenAdapters_ : GetAdapterList(channel_.adapters());
        pcAdapters_ = list;
        if (list) {
            for (const AdapterLine& line : AdapterLines(*list)) {
                combo->insertItem(0, line.text);
                adapters.Add(line.entry);
            }
        } else {
            // The dialog stays usable without adapters: DHCP and Cancel work.
            ui::MessageBox::Show(this, tr("get local net information fail!\ryou must up your interface!"));
        }
        combo->setCurrentIndex(0);
    }
    if (combo->isEditable()) combo->lineEdit()->setCursorPosition(0);
    ShowAdapter(FindAdapter(0));

    SelectFixedRadio();
    dhcpMode = false;

    bridgeAddressText = AddressText(deviceAddress);
    bridgeMaskText = AddressText(DefaultMask(deviceAddress));

    DoDataExchange(false);
    // Where reading starts, the chosen address mode, rather than on OK,
    // which only stands first in the template.
    FocusFirstTabStop();
}

void SetAddressDialog::OnSelChangeAdapter()
{
    ShowAdapter(FindAdapter(controls().get<QComboBox>(ids::AdapterCombo)->currentIndex()));
    // The bridge fields are not read first: they show the members again.
    DoDataExchange(false);
}

void SetAddressDialog::OnObtainAutomatic()
{
    EnableBridgeFields(false);
    dhcpMode = true;
}

void SetAddressDialog::OnUseFollowing()
{
    EnableBridgeFields(true);
    dhcpMode = false;
}

void SetAddressDialog::OnSuggestSettings()
{
    // Without an adapter there is no PC address to suggest from, and the
    // entries are left as they are.
    if (shownAdapter_ == nullptr) return;

    // No free address (a /32, or every one held): nothing to suggest, and
    // the entries stay as they are.
    const auto free = SuggestFreeAddress(shownAdapter_->address, shownAdapter_->mask, Holders().HeldAddresses());
    if (!free) return;

    SelectFixedRadio();
    OnUseFollowing();
    bridgeAddressText = AddressText(*free);
    bridgeMaskText = pcMaskText;
    DoDataExchange(false);
    ui::Announce(this, tr("Suggested: IP address %1, subnet mask %2").arg(bridgeAddressText, bridgeMaskText));
}

void SetAddressDialog::accept()
{
    DoDataExchange(true);
    if (RefusedForClash()) return;

    FixedAddressEntry fixed;
    if (!dhcpMode) {
        const auto checked = CheckFixedAddressEntry(bridgeAddressText.toStdString(), bridgeMaskText.toStdString());
        if (const auto* error = std::get_if<EntryError>(&checked)) {
            ui::MessageBox::Show(this, EntryErrorWords(*error), ErrorCaption());
            return;
        }
        fixed = std::get<FixedAddressEntry>(checked);
        // Before the password: No leaves the entries as typed, to change.
        if (!HolderAccepted(fixed.address)) return;
    }
    const Bytes request = BuildSetAddressRequest(channel_.localMac(), deviceMac,
                                                 dhcpMode ? AddressMode::Dhcp : AddressMode::Fixed, fixed.address,
                                                 fixed.mask);

    if (!PasswordAccepted()) {
        // The entries stay, so the user may try again.
        // Titled with the product's name: the program file's name means
        // nothing to a user, and a screen reader reads the title first.
        ui::MessageBox::Show(this, tr("The Password is incorrect."), ui::MessageBox::ProductName());
        return;
    }
    channel_.SendToDevice(request, deviceArrival);  // nothing answers a set-address request
    TemplateDialog::accept();
}

bool SetAddressDialog::PasswordAccepted()
{
    PasswordDialog prompt(this);
    prompt.expectedPassword = devicePassword;
    return prompt.exec() == QDialog::Accepted;
}

AddressBook SetAddressDialog::Holders() const
{
    AddressBook book;
    if (pcAdapters_) AddPcAddresses(book, *pcAdapters_);
    if (listed_ == nullptr) return book;
    for (int row = 0; row < listed_->deviceCount(); ++row) {
        const auto d = listed_->Device(row);
        if (!d) continue;
        const auto& same = clashes_ ? clashes_->AnswerersOf(d->mac) : std::vector<Answerer>{};
        if (same.empty()) book.AddDevice(d->mac, d->address, std::string(d->name));
        for (const Answerer& a : same) book.AddDevice(a.mac, a.address, a.name);
    }
    return book;
}

namespace {

// A device's text as the list would show it, and never one a layout acts on.
QString Shown(std::string_view text)
{
    return report::Printable(DeviceText(text));
}

}  // namespace

bool SetAddressDialog::RefusedForClash()
{
    if (clashes_ == nullptr || !clashes_->Clashes(deviceMac)) return false;
    ui::MessageBox::Show(this,
                         SameMacWords(deviceMac, clashes_->AnswerersOf(deviceMac)) +
                             tr("\r\rA new address would reach every one of them, so none is sent. Give each device "
                                "its own MAC address first."),
                         ErrorCaption(), ui::MessageBox::Icon::Error);
    return true;
}

bool SetAddressDialog::HolderAccepted(AddressValue address)
{
    const auto holder = Holders().HolderOf(address, deviceMac);
    if (!holder) return true;
    const QString who =
        holder->kind == AddressHolder::Kind::ThisPc
            ? tr("%1 is this PC's address on %2")
                  .arg(AddressText(address), report::Printable(QString::fromStdString(holder->adapter)))
            : tr("%1 %2 answers at %3").arg(Shown(holder->name), MacText(holder->mac), AddressText(address));
    const auto answer = ui::MessageBox::Show(
        this, tr("%1.\r\rDo you want to give the QX9400 this address all the same?").arg(who), tr("Address in use"),
        ui::MessageBox::Icon::Warning, ui::MessageBox::Buttons::YesNoDefaultNo);
    return answer == ui::MessageBox::Answer::Yes;
}

const AdapterEntry* SetAddressDialog::FindAdapter(int position) const
{
    return adapters.Find(position);
}

void SetAddressDialog::ShowAdapter(const AdapterEntry* entry)
{
    shownAdapter_ = entry;
    if (entry == nullptr) {
        pcAddressText.clear();
        pcMaskText.clear();
        addressSourceText.clear();
        return;
    }
    pcAddressText = AddressText(entry->address);
    pcMaskText = AddressText(entry->mask);
    addressSourceText = entry->dhcpEnabled ? QStringLiteral("DHCP") : tr("FIXED");
}

void SetAddressDialog::SelectFixedRadio()
{
    controls().get<QAbstractButton>(ids::UseFollowing)->setChecked(true);
}

void SetAddressDialog::EnableBridgeFields(bool enable)
{
    controls()[ids::BridgeAddress]->setEnabled(enable);
    controls()[ids::BridgeMask]->setEnabled(enable);
}

}  // namespace vantor::dialogs
