/*
 * Lets the user have a device ping an address and shows the outcome as status text. OnOK carries
 * the whole path: it refuses while a test runs, reads the fields into the members, checks target,
 * size and count in that order, then builds the request and starts wait_. The answer comes back
 * later through OnAnswer. The members are the state shared by these steps, and DoDataExchange
 * moves them to and from the fields.
 */
#include "dialogs/icmp_test_dlg.h"

#include <QLineEdit>

#include "dialogs/icmp_number_field.h"
#include "protocol/address_rules.h"
#include "protocol/requests.h"
#include "ui/message_box.h"
#include "ui/templates/ping_test_dialog.h"

namespace vantor::dialogs {

namespace ids = ui::templates::ping_test_dialog;
using ui::MessageBox;

namespace {

// The device pings at most this often and this large.
constexpr std::uint32_t MaxPingCount = 100;
// The messages in OnOK spell out both limits as text, so a change here needs the same change
// there.
constexpr std::uint32_t MaxPingSize = 200;
constexpr std::uint32_t InitialPingCount = 1;
constexpr std::uint32_t InitialPingSize = 32;

const QString ErrorCaption = QStringLiteral("error");

}  // namespace

ICMPTestDlg::ICMPTestDlg(DeviceChannel& channel, QWidget* owner)
    : TemplateDialog(ui::templates::PingTestDialog, owner),
      channel_(channel),
      wait_(channel, [this](const ReplySlot::Texts& texts) { OnAnswer(texts); })
{
}

bool ICMPTestDlg::DoDataExchange(bool save)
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
        for (const auto& [id, value] : numbers) controls().get<QLineEdit>(id)->setText(ShowNumberField(*value));
        for (const auto& [id, text] : texts) {
            auto* edit = controls().get<QLineEdit>(id);
            edit->setText(*text);
            edit->setCursorPosition(0);  // a long text shows its beginning
        }
        return true;
    }

    // Count is read before size, and the texts only after both. A bad size therefore leaves the
    // new count stored but the old target address in place.
    for (const auto& [id, value] : numbers) {
        auto* edit = controls().get<QLineEdit>(id);
        const auto read = ReadNumberField(edit->text());
        if (!read) {
            // The fields after this one keep what they held.
            MessageBox::Show(this, QStringLiteral("Please enter a positive integer."), {}, MessageBox::Icon::Warning);
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
            return false;
        }
        *value = *read;
    }
    // Reached only when both numbers were readable; the texts are taken as typed, and OnOK checks
    // the address.
    for (const auto& [id, text] : texts) *text = controls().get<QLineEdit>(id)->text();
    return true;
}

void ICMPTestDlg::OnInitDialog()
{
    TemplateDialog::OnInitDialog();
    // The target starts as the device's own address, cut to the field's length, so
    // deviceAddressText must be set before the dialog is initialised.
    targetAddressText = deviceAddressText.left(DeviceAddressLength);
    UpdateData(false);
}

void ICMPTestDlg::OnOK()
{
    // Comes before the fields are read, so a refused start leaves the members of the running test
    // untouched.
    if (testRunning()) {
        MessageBox::Show(this, QString::fromLatin1(TestStillRunningText), QString::fromLatin1(WarningCaption),
                         MessageBox::Icon::Warning);
        return;
    }
    // DoDataExchange has already told the user and moved the focus to the faulty field, so nothing
    // more is said here.
    if (!UpdateData(true)) return;

    AddressValue target = 0;
    if (!ParseDottedQuad(targetAddressText.toStdString(), target)) {
        MessageBox::Show(this, QStringLiteral("IP address must be dotted quad format: 123.123.123.123"), ErrorCaption);
        return;
    }
    if (IsRejectedPingTarget(target)) {
        MessageBox::Show(this, QStringLiteral("Incorrect IP Address"), ErrorCaption);
        return;
    }
    // A size of 0 is a readable number, so it is refused here and not while reading. With size 500
    // and count 500 only the size is reported and set back to 32; the count is reported at the
    // next OK.
    if (pingSize < 1 || pingSize > MaxPingSize) {
        MessageBox::Show(this, QStringLiteral("The ping size must be between 1 to 200"),
                         QString::fromLatin1(WarningCaption));
        pingSize = InitialPingSize;
        UpdateData(false);
        return;
    }
    if (pingCount < 1 || pingCount > MaxPingCount) {
        MessageBox::Show(this, QStringLiteral("The ping number must be between 1 to 100"),
                         QString::fromLatin1(WarningCaption));
        pingCount = InitialPingCount;
        // Shows the count that was put back, so the field and the member agree before the user
        // tries again.
        UpdateData(false);
        return;
    }

    testStatusText = QString::fromLatin1(PleaseWaitText);
    UpdateData(false);
    // Painted now, not at the next pass of the event loop: the user sees the
    // wait begin before the request leaves.
    repaint();

    // deviceMac names the device that does the pinging, target the address it is to ping.
    const Bytes request = BuildPingRequest(channel_.localMac(), deviceMac, target, pingCount, pingSize);
    wait_.Start(ReplyKind::Ping, deviceMac, request);
}

void ICMPTestDlg::OnCancel()
{
    // The wait ends before the dialog does, so no answer is still expected once it has closed.
    wait_.Stop();
    EndDialog(QDialog::Rejected);
}

void ICMPTestDlg::OnAnswer(const ReplySlot::Texts& texts)
{
    testStatusText = QString::fromStdString(texts.statusText);
    // All members, so what was typed meanwhile gives way to what was asked.
    UpdateData(false);
}

}  // namespace vantor::dialogs
