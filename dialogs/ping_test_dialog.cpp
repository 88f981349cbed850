// SPDX-License-Identifier: Apache-2.0
#include "dialogs/ping_test_dialog.h"

#include <QLineEdit>

#include "dialogs/dialog_words.h"
#include "dialogs/ping_test_dialog_template.h"
#include "protocol/entry_rules.h"
#include "protocol/requests.h"
#include "report/device_text.h"
#include "ui/announce.h"
#include "ui/message_box.h"

namespace vantor::dialogs {

namespace ids = ui::templates::ping_test_dialog;
using ui::MessageBox;

PingTestDialog::PingTestDialog(DeviceChannel& channel, QWidget* owner)
    : TemplateDialog(ui::templates::PingTestDialog, owner),
      channel_(channel),
      wait_(channel, [this](const SlotAnswer& answer) { OnAnswer(answer); })
{
    SetButtonSlot(ids::StartButton, &PingTestDialog::StartTest);
}

bool PingTestDialog::DoDataExchange(bool save)
{
    const std::pair<int, std::uint32_t*> numbers[] = {
        {ids::PingCount, &pingCount},
        {ids::PingSize, &pingSize},
    };
    const std::pair<int, QString*> texts[] = {
        {ids::Status, &testStatusText},
        {ids::TargetAddress, &targetAddressText},
    };

    if (!save) {
        for (const auto& [id, value] : numbers) controls().get<QLineEdit>(id)->setText(QString::number(*value));
        for (const auto& [id, text] : texts) {
            auto* edit = controls().get<QLineEdit>(id);
            edit->setText(*text);
            edit->setCursorPosition(0);  // a long text shows its beginning
        }
        return true;
    }

    for (const auto& [id, value] : numbers) {
        auto* edit = controls().get<QLineEdit>(id);
        const QString text = edit->text();
        const auto read = ReadNumberField({QStringView(text).utf16(), static_cast<std::size_t>(text.size())});
        if (!read) {
            // The fields after this one keep what they held.
            MessageBox::Show(this, EntryErrorWords(EntryError::NotAPositiveInteger), {}, MessageBox::Icon::Warning);
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
            return false;
        }
        *value = *read;
    }
    for (const auto& [id, text] : texts) *text = controls().get<QLineEdit>(id)->text();
    return true;
}

void PingTestDialog::OnInitDialog()
{
    TemplateDialog::OnInitDialog();
    targetAddressText = AddressText(deviceAddress);
    DoDataExchange(false);
}

void PingTestDialog::StartTest()
{
    if (testRunning()) {
        MessageBox::Show(this, TestStillRunningWords(), WarningCaption(), MessageBox::Icon::Warning);
        return;
    }
    if (!DoDataExchange(true)) return;

    const auto checked = CheckPingEntry(targetAddressText.toStdString(), pingCount, pingSize);
    if (const auto* error = std::get_if<EntryError>(&checked)) {
        switch (*error) {
        case EntryError::PingSizeRange:
        case EntryError::PingCountRange:
            // An out-of-range number goes back to where it started.
            MessageBox::Show(this, EntryErrorWords(*error), WarningCaption());
            if (*error == EntryError::PingSizeRange) {
                pingSize = DefaultPingSize;
            } else {
                pingCount = DefaultPingCount;
            }
            DoDataExchange(false);
            break;
        default:
            MessageBox::Show(this, EntryErrorWords(*error), ErrorCaption());
            break;
        }
        return;
    }
    const PingEntry& entry = std::get<PingEntry>(checked);

    testStatusText = PleaseWaitWords();
    DoDataExchange(false);
    // Painted now, not at the next pass of the event loop: the user sees the
    // wait begin before the request leaves.
    repaint();

    const Bytes request = BuildPingRequest(channel_.localMac(), deviceMac, entry.target, entry.count, entry.size);
    wait_.Start(ReplyKind::Ping, deviceMac, request, deviceArrival);
}

void PingTestDialog::done(int result)
{
    wait_.Stop();
    TemplateDialog::done(result);
}

void PingTestDialog::OnAnswer(const SlotAnswer& answer)
{
    // The slot was armed for a ping answer, so only one can come.
    if (const auto* ping = std::get_if<PingReplyResult>(&answer)) testStatusText = PingStatusWords(*ping);
    // All members, so what was typed meanwhile gives way to what was asked.
    DoDataExchange(false);
    // The focus stays where the test was started, away from the status.
    ui::Announce(this, testStatusText);
}

}  // namespace vantor::dialogs
