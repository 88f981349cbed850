// What the main window does for one listed device: its web pages, a new
// address, and the right-click tools. The row is always read by column
// number, whatever order the headings were dragged into.
#include <QCursor>
#include <QDesktopServices>
#include <QMenu>
#include <QTableView>
#include <QUrl>

#include "app/network_message_box.h"
#include "app/vantor_dlg.h"
#include "dialogs/comm_test_dlg.h"
#include "dialogs/icmp_test_dlg.h"
#include "dialogs/set_ip_dlg.h"
#include "dialogs/show_version_dlg.h"
#include "net/adapters.h"
#include "protocol/address_rules.h"
#include "ui/message_box.h"

namespace vantor {

namespace {

constexpr int AddressColumn = 0;
constexpr int MacColumn = 2;

MacAddress MacOf(const QString& macText)
{
    return ParseMacText(macText.toStdString());
}

}  // namespace

void VantorDlg::OnDeviceDoubleClick()
{
    if (!scanCompleted_) return;
    const auto row = SelectedRow();
    if (!row) return;
    const DeviceTable& table = model_.table();
    const SubnetAnswer answer = IsInLocalSubnet(network_.adapters(), table.Cell(*row, AddressColumn));
    if (answer.message) ShowNetworkMessage(this, *answer.message);
    if (answer.local) {
        QDesktopServices::openUrl(QUrl(QStringLiteral("https://") + table.Cell(*row, AddressColumn)));
        return;
    }
    const auto yes = ui::MessageBox::Show(
        this,
        QStringLiteral("Subnet mismatch.\rYour PC's IP address is not in the \rsame subnet as the QX9400's IP "
                       "address.\r\rDo you want to change the QX9400's IP address?"),
        QStringLiteral("Warning"), ui::MessageBox::Icon::Question, ui::MessageBox::Buttons::YesNo);
    if (yes != ui::MessageBox::Answer::Yes) return;

    dialogs::SetIPDlg dialog(network_, this);
    dialog.deviceMac = MacOf(table.Cell(*row, MacColumn));
    dialog.bridgeAddressText = table.Cell(*row, AddressColumn);
    if (auto record = table.GetDeviceRecord(*row)) dialog.devicePassword = record->password;
    if (dialog.exec() == QDialog::Accepted) StartScan();
}

void VantorDlg::OnDeviceRightClick()
{
    if (!scanCompleted_) return;
    if (!SelectedRow()) return;
    QMenu menu(this);
    menu.addAction(QStringLiteral("Show version"), this, &VantorDlg::OnShowVersion);
    menu.addAction(QStringLiteral("ICMP ping test"), this, &VantorDlg::OnPingTest);
    menu.addAction(QStringLiteral("Comm connection test"), this, &VantorDlg::OnLinkTest);
    menu.exec(QCursor::pos());
}

void VantorDlg::OnShowVersion()
{
    dialogs::ShowVersionDlg dialog(this);
    const auto row = SelectedRow();
    if (!row) return;
    const auto record = model_.table().GetDeviceRecord(*row);
    if (!record) return;
    dialog.firmwareVersionText = record->firmwareVersion;
    dialog.serialNumberText = record->serialNumber;
    dialog.macText = model_.table().Cell(*row, MacColumn);
    dialog.exec();
}

void VantorDlg::OnPingTest()
{
    dialogs::ICMPTestDlg dialog(network_, this);
    const auto row = SelectedRow();
    if (!row) return;
    dialog.deviceAddressText = model_.table().Cell(*row, AddressColumn).left(15);
    dialog.deviceMac = MacOf(model_.table().Cell(*row, MacColumn));
    dialog.exec();
}

void VantorDlg::OnLinkTest()
{
    dialogs::CommTestDlg dialog(network_, this);
    const auto row = SelectedRow();
    if (!row) return;
    dialog.deviceMac = MacOf(model_.table().Cell(*row, MacColumn));
    dialog.exec();
}

}  // namespace vantor
