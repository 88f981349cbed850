// SPDX-License-Identifier: Apache-2.0
// The set address dialog as the device actions open it, against an emulated
// device behind the lab PC's adapter, whose address is a DHCP lease.
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "dialogs/set_address_dialog.h"
#include "protocol/mac_clash.h"
#include "window_lab_fixture.h"
#include "net/adapters.h"
#include "protocol/address_rules.h"
#include "report/device_text.h"
#include "support/prompt_answers.h"
#include "ui/message_box.h"
#include "dialogs/set_address_dialog_template.h"

namespace vantor::e2e {
namespace {

namespace ids = ui::templates::set_address_dialog;
using testing::PromptAnswers;

const QString kMac = QStringLiteral("02:EF:00:00:00:01");
const QString kHolderMac = QStringLiteral("02:EF:00:00:00:02");

class SetIPDialogInLab : public WindowLabTest {
protected:
    SetIPDialogInLab() : WindowLabTest(lab::OneDeviceDhcp) {}
    void SetUp() override
    {
        WindowLabTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A second device already holds the address next to the PC's.
        const AddressValue pc = AddressOf(lab_.adapters.front().address);
        holderAddress_ = QString::fromStdString(FormatDottedQuad(pc + 1));
        StartSim(0, {Device(kMac, "203.0.113.61", "mover"), Device(kHolderMac, holderAddress_, "holder")});
        StartRuntime();
        Scan(2);
    }

    // Filled from the listed device and the PC's adapters, as a double-click
    // does. Null when the device is not listed.
    std::unique_ptr<dialogs::SetAddressDialog> OpenForListedDevice()
    {
        const auto device = Listed(kMac);
        if (!device) return nullptr;
        auto dlg = std::make_unique<dialogs::SetAddressDialog>(*runtime_);
        dlg->deviceMac = device->mac;
        dlg->deviceAddress = device->address;
        dlg->devicePassword = DeviceText(device->password);
        dlg->UseAdapters(GetAdapterList(runtime_->adapters()));
        dlg->UseListed(table_, clashes_);
        finished_ = std::make_unique<QSignalSpy>(dlg.get(), &QDialog::finished);
        dlg->show();
        return dlg;
    }
    static QString Text(const dialogs::SetAddressDialog& dlg, int id) { return dlg.controls().get<QLineEdit>(id)->text(); }
    static void Click(const dialogs::SetAddressDialog& dlg, int id) { QTest::mouseClick(dlg.controls()[id], Qt::LeftButton); }
    std::vector<QJsonObject> SetAddressRequests() const { return Requests(0, "set-address"); }

    std::unique_ptr<QSignalSpy> finished_;
    MacClashes clashes_;  // none: each MAC answers from one device
    QString holderAddress_;
};

// The suggestion skips the address the other listed device answers at.
TEST_F(SetIPDialogInLab, TheSuggestionBringsTheDeviceIntoThePcSubnet)
{
    const lab::Endpoint& pc = lab_.adapters.front();
    const AddressValue pcMask = pc.prefixLength == 0 ? 0 : ~AddressValue{0} << (32 - pc.prefixLength);
    ASSERT_LT(AddressOf(pc.address) & 0xFFu, 252u) << "the lab's lease leaves room above the PC's address";
    auto dlg = OpenForListedDevice();
    ASSERT_TRUE(dlg) << "the device is not listed";

    // The lab PC's one adapter, as the system reports it.
    auto* combo = dlg->controls().get<QComboBox>(ids::AdapterCombo);
    ASSERT_GE(combo->count(), 1);
    EXPECT_EQ(combo->currentText(), pc.interfaceName + QStringLiteral(" \u2013 ") + pc.address);
    EXPECT_EQ(Text(*dlg, ids::PcAddress), pc.address);
    EXPECT_EQ(Text(*dlg, ids::PcMask), QString::fromStdString(FormatDottedQuad(pcMask)));
    EXPECT_EQ(Text(*dlg, ids::AddressSource), "DHCP");
    EXPECT_EQ(Text(*dlg, ids::BridgeAddress), "203.0.113.61");
    const auto adapters = GetAdapterList(runtime_->adapters());
    ASSERT_TRUE(adapters.has_value());
    EXPECT_FALSE(IsInLocalSubnet(adapters, AddressOf(QStringLiteral("203.0.113.61"))));

    Click(*dlg, ids::SuggestButton);
    const QString suggested = QString::fromStdString(FormatDottedQuad(AddressOf(pc.address) + 2));
    EXPECT_EQ(Text(*dlg, ids::BridgeAddress), suggested) << "the holder is at " << holderAddress_.toStdString();

    // A wrong password first: nothing leaves, the dialog stays.
    PromptAnswers answers{{"pw-Mover", PromptAnswers::How::ClickOk}};
    Click(*dlg, ids::OkButton);
    EXPECT_EQ(Box::TakeRecorded().size(), 1u);
    EXPECT_TRUE(finished_->isEmpty());

    answers.Queue({"pw-mover", PromptAnswers::How::Enter});
    Click(*dlg, ids::OkButton);
    ASSERT_EQ(finished_->size(), 1);
    EXPECT_EQ(finished_->at(0).at(0).toInt(), QDialog::Accepted);
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return SetAddressApplied(0); }, 5000));
    const auto sets = SetAddressRequests();
    ASSERT_EQ(sets.size(), 1u) << "the wrong password sent nothing";
    EXPECT_EQ(sets[0].value("address").toString(), suggested);

    // The opener scans again: the device now sits in the PC's subnet. The
    // first reply of a MAC is the one listed, and a reply to the opener's
    // earlier scan (its second request, sent from the old address) can
    // still arrive after the list is cleared on a loaded machine: a further
    // scan then lists what the device says now.
    std::optional<DeviceView> moved;
    for (int round = 0; round < 3 && !(moved && moved->address == AddressOf(suggested)); ++round) {
        Scan(1);
        moved = Listed(kMac);
    }
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->address, AddressOf(suggested));
    EXPECT_TRUE(IsInLocalSubnet(adapters, moved->address));
}

TEST_F(SetIPDialogInLab, DhcpModeAsksTheDeviceForALease)
{
    auto dlg = OpenForListedDevice();
    ASSERT_TRUE(dlg) << "the device is not listed";
    Click(*dlg, ids::ObtainAutomatic);
    PromptAnswers answers{{"pw-mover", PromptAnswers::How::ClickOk}};
    Click(*dlg, ids::OkButton);
    ASSERT_EQ(finished_->size(), 1);
    EXPECT_EQ(finished_->at(0).at(0).toInt(), QDialog::Accepted);
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return SetAddressApplied(0); }, 5000));
    const auto sets = SetAddressRequests();
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].value("mode").toString(), "dhcp");
    EXPECT_TRUE(Box::TakeRecorded().empty());
}

}  // namespace
}  // namespace vantor::e2e
