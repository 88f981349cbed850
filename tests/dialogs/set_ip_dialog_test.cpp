// SPDX-License-Identifier: Apache-2.0
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyleOptionComboBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "dialogs/set_address_dialog.h"
#include "dialogs/set_address_dialog_template.h"
#include "net/device_table.h"
#include "protocol/address_rules.h"
#include "protocol/mac_clash.h"
#include "protocol/requests.h"
#include "support/capturing_channel.h"
#include "support/prompt_answers.h"
#include "ui/icon_button.h"
#include "ui/message_box.h"

namespace vantor::dialogs {
namespace {

namespace ids = ui::templates::set_address_dialog;
using testing::CapturingChannel;
using testing::FakeAdapters;
using testing::PromptAnswers;
using Box = ui::MessageBox;
using How = PromptAnswers::How;

// The channel is built with this MAC, so it is the sender in each expected request. Adapter()
// repeats the same bytes, which means both fake adapters carry it.
const MacAddress kLocal{0x00, 0x1B, 0x21, 0x0A, 0x0B, 0x0C};
const MacAddress kDevice{0x02, 0xAA, 0x00, 0x00, 0x00, 0x07};
// Set on the dialog as the device's password and typed into the prompt. The match is exact:
// "secret-42" and "Secret-42 " with a trailing space are both expected to be refused.
const QString kPassword = QStringLiteral("Secret-42");
const QString kDeviceAddress = QStringLiteral("203.0.113.9");

// The messages are compared whole with the recorded boxes, so a change of one character in the
// dialog, the \r included, has to be made here too.
const QString kAddressFormat = QStringLiteral("IP address must be dotted quad format: 123.123.123.123");
const QString kMaskFormat = QStringLiteral("Subnet mask must be dotted quad format: 255.255.255.0");
const QString kIncorrect = QStringLiteral("The Password is incorrect.");
const QString kNoAdapters = QStringLiteral("get local net information fail!\ryou must up your interface!");

// The address and mask must be valid dotted quads, because the parsed results are dereferenced
// without a check.
AdapterInfo Adapter(const char* name, const char* address, const char* mask, bool dhcp)
{
    AdapterInfo a;
    a.description = QString::fromUtf8(name);
    a.hardwareAddress = {0x00, 0x1B, 0x21, 0x0A, 0x0B, 0x0C};
    a.isEthernet = true;
    a.address = *ParseDottedQuad(address);
    a.mask = *ParseDottedQuad(mask);
    a.dhcpEnabled = dhcp;
    // The list repeats the single address, mask and DHCP flag, so code that reads either form sees
    // the same adapter.
    a.addresses = {{a.address, a.mask, dhcp}};
    return a;
}

// As the system lists them: A first, then B.
FakeAdapters TwoAdapters()
{
    // The two differ in mask and in address source, so each of the three PC fields changes when
    // the other adapter is chosen.
    return FakeAdapters({Adapter("eth-a", "198.51.100.10", "255.255.255.0", false),
                         Adapter("wlan-b", "192.0.2.77", "255.255.0.0", true)});
}

// The expected bytes come from the same builder functions as the protocol code offers, so a
// comparison checks which values the dialog passed on, not how they are encoded. Both texts must
// parse.
Bytes FixedRequest(const char* address, const char* mask)
{
    return BuildSetAddressRequest(kLocal, kDevice, AddressMode::Fixed, *ParseDottedQuad(address),
                                  *ParseDottedQuad(mask));
}

// The dialog is a local of each test while the channel belongs to the fixture, so the channel
// outlives each dialog that was given it.
class SetAddressDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The answer is static state of the message box class, not of the dialog. It has to be set
        // before a dialog opens, since opening without adapters already shows a box, and TearDown
        // resets it so that the next test does not inherit it.
        Box::AnswerEveryBoxWith(Box::Answer::Ok);
    }
    void TearDown() override { Box::ResetSeam(); }

    // Opened as the device actions open it.
    std::unique_ptr<SetAddressDialog> Open(const QString& deviceAddress = kDeviceAddress)
    {
        auto dlg = std::make_unique<SetAddressDialog>(channel);
        // These go in between construction and show(): the tests read the device's address and its
        // mask from the fields as soon as show() has returned.
        dlg->deviceMac = kDevice;
        dlg->devicePassword = kPassword;
        dlg->deviceAddress = *ParseDottedQuad(deviceAddress.toStdString());
        // The spy is attached before show() so that no finished signal is missed. Opening another
        // dialog replaces it, so StillOpen() and Result() speak only of the dialog opened last.
        finished = std::make_unique<QSignalSpy>(dlg.get(), &QDialog::finished);
        dlg->show();
        return dlg;
    }

    static QLineEdit* Edit(const SetAddressDialog& dlg, int id) { return dlg.controls().get<QLineEdit>(id); }
    static QString Text(const SetAddressDialog& dlg, int id) { return Edit(dlg, id)->text(); }
    static QComboBox* Combo(const SetAddressDialog& dlg) { return dlg.controls().get<QComboBox>(ids::AdapterCombo); }
    static bool Checked(const SetAddressDialog& dlg, int id) { return dlg.controls().get<QRadioButton>(id)->isChecked(); }
    // The click is handed straight to the widget and handled before this returns, prompt and boxes
    // included. It does not notice another widget lying on top;
    // AClickReachesTheAdapterListAndThePcFields clicks through the window for that.
    static void Click(const SetAddressDialog& dlg, int id) { QTest::mouseClick(dlg.controls()[id], Qt::LeftButton); }
    // Goes through key events as a user would, instead of setText(). The selection makes one
    // Backspace clear the whole field, so an empty text simply leaves the field empty.
    static void Retype(const SetAddressDialog& dlg, int id, const QString& text)
    {
        QLineEdit* edit = Edit(dlg, id);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // The user moves the selection with the arrow keys, the list closed.
    static void ChooseLine(const SetAddressDialog& dlg, int line)
    {
        // Keys are used because setCurrentIndex() would not emit activated() as a user's choice
        // does. The line must exist: at either end of the list a further key leaves the index
        // where it is, and the loop would not finish.
        QComboBox* combo = Combo(dlg);
        while (combo->currentIndex() < line) QTest::keyClick(combo, Qt::Key_Down);
        while (combo->currentIndex() > line) QTest::keyClick(combo, Qt::Key_Up);
    }
    // Compares the three PC fields in one go, and the stream operator lets a failed comparison
    // print them readably. At the call sites the braces stand in parentheses because the macro
    // would otherwise split its arguments at their commas.
    struct PcFields {
        QString address, mask, source;
        friend bool operator==(const PcFields&, const PcFields&) = default;
        friend std::ostream& operator<<(std::ostream& os, const PcFields& f)
        {
            return os << f.address.toStdString() << " / " << f.mask.toStdString() << " / " << f.source.toStdString();
        }
    };
    static PcFields Pc(const SetAddressDialog& dlg)
    {
        return {Text(dlg, ids::PcAddress), Text(dlg, ids::PcMask), Text(dlg, ids::AddressSource)};
    }
    // Both halves count: a dialog can be hidden without having finished, and the signal alone says
    // nothing about what is on the screen.
    bool StillOpen(const SetAddressDialog& dlg) const { return dlg.isVisible() && finished->isEmpty(); }
    // The signal's only argument is the result code. -1 stands for no signal or more than one, and
    // cannot be mistaken for Rejected (0) or Accepted (1).
    int Result() const { return finished->size() == 1 ? finished->at(0).at(0).toInt() : -1; }
    // Builds the plain one-button box the dialog is expected to show with itself as parent;
    // without a caption the application's name is expected. The const_cast only supplies a pointer
    // to compare, nothing is changed through it.
    static Box::Request Message(const SetAddressDialog& dlg, const QString& text, const QString& caption = {})
    {
        return {text, caption.isEmpty() ? Box::ApplicationName() : caption, Box::Icon::None, Box::Buttons::Ok,
                const_cast<SetAddressDialog*>(&dlg)};
    }

    // Records requests instead of putting them on a network. A test that opens several dialogs
    // shares this one channel, so it clears sent between cases wherever it counts requests.
    CapturingChannel channel{kLocal, TwoAdapters()};
    std::unique_ptr<QSignalSpy> finished;
};

TEST_F(SetAddressDialogTest, OpensWithTheLastListedAdapterOnTopAndTheDeviceInFixedMode)
{
    auto dlg = Open();
    QComboBox* combo = Combo(*dlg);
    ASSERT_EQ(combo->count(), 2);
    // The list runs opposite to the system's: TwoAdapters() gives eth-a and then wlan-b, so wlan-b
    // gets index 0 and is the one chosen at the start.
    EXPECT_EQ(combo->itemText(0), "wlan-b \u2013 192.0.2.77");
    EXPECT_EQ(combo->itemText(1), "eth-a \u2013 198.51.100.10");
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->currentText(), "wlan-b \u2013 192.0.2.77");
    EXPECT_EQ(Pc(*dlg), (PcFields{"192.0.2.77", "255.255.0.0", "DHCP"}));

    EXPECT_EQ(Text(*dlg, ids::BridgeAddress), kDeviceAddress);
    EXPECT_EQ(Text(*dlg, ids::BridgeMask), "255.255.255.0");
    EXPECT_TRUE(Checked(*dlg, ids::UseFollowing));
    EXPECT_FALSE(Checked(*dlg, ids::ObtainAutomatic));
    EXPECT_TRUE(Edit(*dlg, ids::BridgeAddress)->isEnabled());
    EXPECT_TRUE(Edit(*dlg, ids::BridgeMask)->isEnabled());
    EXPECT_TRUE(Box::TakeRecorded().empty());

    ChooseLine(*dlg, 1);
    EXPECT_EQ(combo->currentText(), "eth-a \u2013 198.51.100.10");
    EXPECT_EQ(Pc(*dlg), (PcFields{"198.51.100.10", "255.255.255.0", "FIXED"}));
    // Going back shows that the PC fields follow the selection both ways, not just on the first
    // change.
    ChooseLine(*dlg, 0);
    EXPECT_EQ(Pc(*dlg), (PcFields{"192.0.2.77", "255.255.0.0", "DHCP"}));

    const std::pair<int, int> buttons[] = {
        {ids::OkButton, ui::icon_id::Ok}, {ids::CancelButton, ui::icon_id::Cancel},
        {ids::SuggestButton, ui::icon_id::Suggest}};
    for (const auto& [id, icon] : buttons) {
        // The lookup asks for the button's own type, so the null check also catches a control of
        // another class under that id.
        auto* button = dlg->controls().get<ui::IconButton>(id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->iconId(), icon) << id;
    }
}

// From the keyboard the dialog starts where reading starts, at the chosen
// address mode, not on OK; Tab and Shift+Tab enter the radio group at the
// chosen one whichever that is, and the arrows still move between them.
TEST_F(SetAddressDialogTest, KeysEnterTheModeGroupAtTheChosenRadio)
{
    auto dlg = Open();
    // focusWidget() reports a widget only while the application has an active window, so the focus
    // checks have to wait for this one to become active.
    QApplication::setActiveWindow(dlg.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    // Without a focused widget this gives an empty name, so the comparison fails with a readable
    // message instead of dereferencing null.
    const auto focused = [] {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string();
    };
    EXPECT_EQ(focused(), "useFollowing") << "the dialog opens with the focus there";

    struct Case {
        int chosen;       // the radio checked before the walk
        const char* from; // where Tab or Shift+Tab starts
        Qt::Key key;
        const char* lands;
    };
    // The order under test is Cancel, the radio group, then the address field. With "obtain
    // automatic" chosen the bridge fields are disabled, so the backward walk starts from the
    // adapter list instead. The last two cases start on the radio itself and must leave the group
    // in one step, not stop at the other radio.
    const Case cases[] = {
        {ids::UseFollowing, "cancelButton", Qt::Key_Tab, "useFollowing"},
        {ids::UseFollowing, "bridgeAddress", Qt::Key_Backtab, "useFollowing"},
        {ids::ObtainAutomatic, "cancelButton", Qt::Key_Tab, "obtainAutomatic"},
        {ids::ObtainAutomatic, "adapterCombo", Qt::Key_Backtab, "obtainAutomatic"},
        {ids::UseFollowing, "useFollowing", Qt::Key_Tab, "bridgeAddress"},
        {ids::UseFollowing, "useFollowing", Qt::Key_Backtab, "cancelButton"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + (c.key == Qt::Key_Tab ? " Tab" : " Shift+Tab"));
        Click(*dlg, c.chosen);
        auto* from = dlg->findChild<QWidget*>(QString::fromLatin1(c.from));
        ASSERT_NE(from, nullptr);
        // The click before this chose the radio; the focus is then put on the case's starting
        // widget explicitly, so the result does not depend on where the click left it.
        from->setFocus(Qt::TabFocusReason);
        QTest::keyClick(from, c.key);
        EXPECT_EQ(focused(), std::string(c.lands));
    }

    // The arrows move between the radios, and choose as they go.
    Click(*dlg, ids::UseFollowing);
    QTest::keyClick(dlg->controls()[ids::UseFollowing], Qt::Key_Up);
    EXPECT_EQ(focused(), "obtainAutomatic");
    EXPECT_TRUE(Checked(*dlg, ids::ObtainAutomatic));
    QTest::keyClick(dlg->controls()[ids::ObtainAutomatic], Qt::Key_Down);
    EXPECT_EQ(focused(), "useFollowing");
    EXPECT_TRUE(Checked(*dlg, ids::UseFollowing));
    EXPECT_TRUE(channel.sent.empty());
}

TEST_F(SetAddressDialogTest, ProposesTheClassMaskOfTheDeviceAddress)
{
    struct Case {
        QString deviceAddress, mask;
    };
    const Case cases[] = {
        {"10.1.2.3", "255.0.0.0"},
        {"172.16.5.9", "255.255.0.0"},
        {"192.168.1.7", "255.255.255.0"},
        {"230.1.1.1", "255.255.255.255"},
        {"0.0.0.0", "255.0.0.0"},  // a device that has no address yet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deviceAddress.toStdString());
        auto dlg = Open(c.deviceAddress);
        EXPECT_EQ(Text(*dlg, ids::BridgeAddress), c.deviceAddress);
        EXPECT_EQ(Text(*dlg, ids::BridgeMask), c.mask);
    }
}

TEST_F(SetAddressDialogTest, RadiosSwitchTheBridgeFieldsAndLeaveTheirTexts)
{
    auto dlg = Open();
    Click(*dlg, ids::ObtainAutomatic);
    EXPECT_TRUE(Checked(*dlg, ids::ObtainAutomatic));
    EXPECT_FALSE(Edit(*dlg, ids::BridgeAddress)->isEnabled());
    EXPECT_FALSE(Edit(*dlg, ids::BridgeMask)->isEnabled());
    // Disabling the fields must not clear them, so that a user who switches back finds the entries
    // again.
    EXPECT_EQ(Text(*dlg, ids::BridgeAddress), kDeviceAddress);
    EXPECT_EQ(Text(*dlg, ids::BridgeMask), "255.255.255.0");

    Click(*dlg, ids::UseFollowing);
    EXPECT_TRUE(Checked(*dlg, ids::UseFollowing));
    EXPECT_TRUE(Edit(*dlg, ids::BridgeAddress)->isEnabled());
    EXPECT_TRUE(Edit(*dlg, ids::BridgeMask)->isEnabled());
    EXPECT_EQ(Text(*dlg, ids::BridgeAddress), kDeviceAddress);
}

TEST_F(SetAddressDialogTest, SuggestsANeighbourOfThePcAndSwitchesToFixed)
{
    struct Case {
        const char* pcAddress;
        const char* pcMask;
        const char* suggested;
    };
    const Case cases[] = {
        {"192.168.0.254", "255.255.255.0", "192.168.0.253"},
        {"192.168.0.5", "255.255.255.0", "192.168.0.6"},
        {"192.168.0.253", "255.255.255.0", "192.168.0.254"},
        {"192.168.0.255", "255.255.255.0", "192.168.0.254"},  // no .256: it steps down
        {"10.0.0.0", "255.0.0.0", "10.0.0.1"},
        {"172.16.9.1", "255.255.240.0", "172.16.9.2"},  // the PC's mask is taken as it is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pcAddress);
        // The adapters have to be replaced before the dialog opens, since it fills its list while
        // opening.
        channel.SetAdapters(FakeAdapters({Adapter("eth0", c.pcAddress, c.pcMask, false)}));
        channel.sent.clear();
        auto dlg = Open();
        // Starts from automatic mode, where the bridge fields are disabled, so that the checks
        // after Suggest prove a real switch back to fixed mode.
        Click(*dlg, ids::ObtainAutomatic);

        Click(*dlg, ids::SuggestButton);
        EXPECT_TRUE(Checked(*dlg, ids::UseFollowing));
        EXPECT_FALSE(Checked(*dlg, ids::ObtainAutomatic));
        EXPECT_TRUE(Edit(*dlg, ids::BridgeAddress)->isEnabled());
        EXPECT_TRUE(Edit(*dlg, ids::BridgeMask)->isEnabled());
        EXPECT_EQ(Text(*dlg, ids::BridgeAddress), c.suggested);
        EXPECT_EQ(Text(*dlg, ids::BridgeMask), c.pcMask);

        // Back in fixed mode: OK sends the suggestion.
        PromptAnswers answers{{kPassword, How::ClickOk}};
        Click(*dlg, ids::OkButton);
        // An ASSERT, not an EXPECT, because the next line indexes the first request and must not
        // run when none was sent.
        ASSERT_EQ(channel.sent.size(), 1u);
        EXPECT_EQ(channel.sent[0], FixedRequest(c.suggested, c.pcMask));
        EXPECT_EQ(Result(), QDialog::Accepted);
    }
}

TEST_F(SetAddressDialogTest, SuggestsFromTheChosenAdapterAsLastShown)
{
    auto dlg = Open();
    ChooseLine(*dlg, 1);
    Click(*dlg, ids::SuggestButton);
    EXPECT_EQ(Text(*dlg, ids::BridgeAddress), "198.51.100.11");
    EXPECT_EQ(Text(*dlg, ids::BridgeMask), "255.255.255.0");
}

// What the window lists: devices at addresses in eth-a's subnet, one of them
// a MAC two devices answer as.
class ListedDevices {
public:
    ListedDevices()
    {
        // The name holds an escape character so that the tests can see how it is shown. The space
        // after \x1b ends the hex escape; a C directly behind it would be read as one more digit.
        // The two MACs differ, so clashes stays empty until a test adds the same MAC twice.
        Add({0x02, 0x00, 0x5E, 0x10, 0x00, 0x03}, "198.51.100.11", "Dock\x1b C", "QX-3");
        Add({0x02, 0x00, 0x5E, 0x10, 0x00, 0x04}, "198.51.100.12", "Yard", "QX-4");
    }
    // The first device with a MAC goes into the table. A second one with that MAC is turned away
    // as already listed and recorded as a clash, together with the row that is already there; that
    // row exists by then, so the lookups can be dereferenced.
    void Add(const MacAddress& mac, const char* address, const char* name, const char* serial)
    {
        ScanDevice d{mac, *ParseDottedQuad(address), name, "1.0", serial, "pw"};
        if (table.AddDevice(d) == DeviceTable::AddResult::AlreadyListed) {
            clashes.Add(*table.Device(*table.RowOfMac(mac)), ViewOf(d));
        }
    }
    // The tests declare this holder before the dialog they hand it to, so the table and the
    // clashes outlive that dialog.
    DeviceTable table;
    MacClashes clashes;
};

TEST_F(SetAddressDialogTest, SuggestSkipsEveryAddressThePcOrAListedDeviceHolds)
{
    ListedDevices listed;
    // With the PC at .10 and listed devices at .11 and .12, the first free address is .13. When
    // the PC's second adapter holds .13 as well, it is .14. In the /32 case the fields keep the
    // device's own address and its class mask.
    struct Case {
        const char* why;
        std::vector<AdapterInfo> adapters;
        const char* suggested;  // the address field afterwards
        const char* mask;
    } cases[] = {
        {"two listed devices above the PC", {Adapter("eth0", "198.51.100.10", "255.255.255.0", false)},
         "198.51.100.13", "255.255.255.0"},
        {"the PC's other adapter holds one too",
         {Adapter("eth0", "198.51.100.10", "255.255.255.0", false),
          Adapter("eth1", "198.51.100.13", "255.255.255.0", false)},
         "198.51.100.14", "255.255.255.0"},
        // A /32 has no address beside the PC's: nothing changes.
        {"a /32", {Adapter("eth0", "198.51.100.10", "255.255.255.255", false)}, "203.0.113.9", "255.255.255.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        channel.SetAdapters(FakeAdapters(c.adapters));
        // Built by hand because the listed devices are to be known before show(). No spy is
        // attached here, so StillOpen() and Result() must not be used in this test.
        auto dlg = std::make_unique<SetAddressDialog>(channel);
        dlg->deviceMac = kDevice;
        dlg->deviceAddress = *ParseDottedQuad(kDeviceAddress.toStdString());
        dlg->UseListed(listed.table, listed.clashes);
        dlg->show();
        ChooseLine(*dlg, static_cast<int>(c.adapters.size()) - 1);  // eth0, listed first, shows last
        Click(*dlg, ids::SuggestButton);
        EXPECT_EQ(Text(*dlg, ids::BridgeAddress), c.suggested);
        EXPECT_EQ(Text(*dlg, ids::BridgeMask), c.mask);
    }
}

// After the dotted-quad checks and before the password: an address the PC
// or a listed device holds is named, and No (the default) keeps the dialog
// open with the entries as typed.
TEST_F(SetAddressDialogTest, AnAddressInUseIsAskedAboutBeforeThePassword)
{
    ListedDevices listed;
    // One case for each kind of holder: either of the PC's adapters, chosen in the list or not,
    // and a listed device. The escape character in the device's name is expected written out as
    // \x1B, so it cannot act on the text of the box.
    struct Case {
        const char* address;
        const char* said;
    } cases[] = {
        {"198.51.100.10", "198.51.100.10 is this PC's address on eth-a"},
        {"192.0.2.77", "192.0.2.77 is this PC's address on wlan-b"},
        {"198.51.100.11", "Dock\\x1B C 02:00:5E:10:00:03 answers at 198.51.100.11"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        channel.sent.clear();
        auto dlg = Open();
        dlg->UseListed(listed.table, listed.clashes);
        Retype(*dlg, ids::BridgeAddress, c.address);
        // Built anew for each case because the request also names its parent, and each case has
        // its own dialog.
        const Box::Request question{QString::fromUtf8(c.said) +
                                        ".\r\rDo you want to give the QX9400 this address all the same?",
                                    "Address in use", Box::Icon::Warning, Box::Buttons::YesNoDefaultNo, dlg.get()};
        {
            // The fixture's standing answer is Ok, which this Yes/No question does not offer, so
            // the answer is given for the next box alone.
            Box::SetNextAnswer(Box::Answer::No);
            // The right password is ready although no prompt should come, so a prompt shown too
            // early would be counted in seen(). The block ends this script before the second one
            // begins its own count.
            PromptAnswers answers{{kPassword, How::ClickOk}};
            Click(*dlg, ids::OkButton);
            EXPECT_EQ(Box::TakeRecorded(), std::vector<Box::Request>{question});
            EXPECT_TRUE(answers.seen().empty()) << "no password asked";
            EXPECT_TRUE(channel.sent.empty());
            EXPECT_TRUE(StillOpen(*dlg));
            EXPECT_EQ(Text(*dlg, ids::BridgeAddress), c.address);
        }
        Box::SetNextAnswer(Box::Answer::Yes);
        PromptAnswers answers{{kPassword, How::ClickOk}};
        Click(*dlg, ids::OkButton);
        // The same question comes again after a No: the refusal is not remembered, and the address
        // is checked on each OK.
        EXPECT_EQ(Box::TakeRecorded(), std::vector<Box::Request>{question});
        EXPECT_EQ(answers.seen().size(), 1u);
        ASSERT_EQ(channel.sent.size(), 1u);
        // Only the address was retyped, so the mask is still the class mask proposed for
        // 203.0.113.9.
        EXPECT_EQ(channel.sent[0], FixedRequest(c.address, "255.255.255.0"));
        EXPECT_EQ(Result(), QDialog::Accepted);
    }
}

TEST_F(SetAddressDialogTest, AMacTwoDevicesAnswerAsIsNeverSent)
{
    ListedDevices listed;
    // The first call puts the device in the table and the second, with the same MAC, makes the
    // clash. The refusal names them in that order.
    listed.Add(kDevice, "203.0.113.9", "Gate", "QX-7");
    listed.Add(kDevice, "203.0.113.19", "Gate clone", "QX-8");
    auto dlg = Open();
    dlg->UseListed(listed.table, listed.clashes);
    // In automatic mode no address is read from the fields, so the refusal can only come from the
    // clash, and it is shown to cover DHCP requests too.
    Click(*dlg, ids::ObtainAutomatic);
    PromptAnswers answers{{kPassword, How::ClickOk}};
    Click(*dlg, ids::OkButton);
    const Box::Request refusal{"2 devices answer as 02:AA:00:00:00:07:\rGate at 203.0.113.9 (serial number QX-7)\r"
                               "Gate clone at 203.0.113.19 (serial number QX-8)\r\rA new address would reach every "
                               "one of them, so none is sent. Give each device its own MAC address first.",
                               "error", Box::Icon::Error, Box::Buttons::Ok, dlg.get()};
    EXPECT_EQ(Box::TakeRecorded(), std::vector<Box::Request>{refusal});
    EXPECT_TRUE(answers.seen().empty());
    EXPECT_TRUE(channel.sent.empty());
    EXPECT_TRUE(StillOpen(*dlg));
}

TEST_F(SetAddressDialogTest, WithoutAdaptersItOpensEmptyAndStaysUsable)
{
    struct Case {
        const char* why;
        FakeAdapters adapters;
    };
    // A failed listing and an empty one are different answers from the channel, but the user gets
    // the same message and the same empty list for both.
    const Case cases[] = {
        {"the list cannot be had", FakeAdapters::Failing()},
        {"the system lists no adapter", FakeAdapters()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        channel.SetAdapters(c.adapters);
        channel.sent.clear();
        auto dlg = Open();
        // The box was recorded while the dialog opened. Taking the record also empties it, so the
        // check at the end of the loop sees only what came later.
        EXPECT_EQ(Box::TakeRecorded(), std::vector<Box::Request>{Message(*dlg, kNoAdapters)});
        EXPECT_EQ(Combo(*dlg)->count(), 0);
        EXPECT_EQ(Pc(*dlg), (PcFields{"", "", ""}));
        EXPECT_EQ(Text(*dlg, ids::BridgeAddress), kDeviceAddress);
        EXPECT_EQ(Text(*dlg, ids::BridgeMask), "255.255.255.0");

        // Nothing to suggest from: the entries and the mode stay as they are.
        Click(*dlg, ids::ObtainAutomatic);
        Click(*dlg, ids::SuggestButton);
        EXPECT_TRUE(Checked(*dlg, ids::ObtainAutomatic));
        EXPECT_FALSE(Edit(*dlg, ids::BridgeAddress)->isEnabled());
        EXPECT_EQ(Text(*dlg, ids::BridgeAddress), kDeviceAddress);
        EXPECT_EQ(Text(*dlg, ids::BridgeMask), "255.255.255.0");

        PromptAnswers answers{{kPassword, How::ClickOk}};
        Click(*dlg, ids::OkButton);
        ASSERT_EQ(channel.sent.size(), 1u);
        // Sending needs no adapter in the list: the sender's MAC is still the one the channel was
        // built with.
        EXPECT_EQ(channel.sent[0], BuildSetAddressRequest(kLocal, kDevice, AddressMode::Dhcp, 0, 0));
        EXPECT_EQ(Result(), QDialog::Accepted);
        EXPECT_TRUE(Box::TakeRecorded().empty());
    }
}

// The entry rule's cases are tested with the rule (tests/protocol); here, that
// OK runs it before the password, shows its words and sends what it read.
TEST_F(SetAddressDialogTest, FixedModeChecksTheEntryBeforeThePasswordAddressFirst)
{
    struct Case {
        const char* why;
        QString address, mask;
        std::optional<QString> message;  // none: the request goes out
    };
    // The second case has both fields wrong and expects one message, which fixes the order of the
    // checks: the address first, and the mask only once the address has passed.
    const Case cases[] = {
        {"leading zeros are decimal", "010.001.002.003", "255.255.255.000", std::nullopt},
        {"empty address, wrong mask too: only the address", "", "nonsense", kAddressFormat},
        {"empty mask", "198.51.100.20", "", kMaskFormat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        channel.sent.clear();
        // Holds one entry for each request sent, so it is cleared together with sent.
        channel.sentThrough.clear();
        auto dlg = Open();
        // Set after the dialog is already showing and still expected in sentThrough, so the dialog
        // has to read it when OK sends, not when it opens.
        dlg->deviceArrival = 7;
        Retype(*dlg, ids::BridgeAddress, c.address);
        Retype(*dlg, ids::BridgeMask, c.mask);
        PromptAnswers answers{{kPassword, How::ClickOk}};
        Click(*dlg, ids::OkButton);
        if (c.message) {
            EXPECT_EQ(Box::TakeRecorded(), std::vector<Box::Request>{Message(*dlg, *c.message, "error")});
            EXPECT_TRUE(answers.seen().empty()) << "no password asked";
            EXPECT_TRUE(channel.sent.empty());
            EXPECT_TRUE(StillOpen(*dlg));
        } else {
            EXPECT_TRUE(Box::TakeRecorded().empty());
            ASSERT_EQ(channel.sent.size(), 1u);
            EXPECT_EQ(channel.sent[0], BuildSetAddressRequest(kLocal, kDevice, AddressMode::Fixed,
                                                              *ParseDottedQuad(c.address.toStdString()),
                                                              *ParseDottedQuad(c.mask.toStdString())));
            EXPECT_EQ(channel.sentThrough, std::vector<int>{7}) << "the way the device's answer came";
            EXPECT_EQ(Result(), QDialog::Accepted);
        }
    }
}

TEST_F(SetAddressDialogTest, CorrectingTheAddressBringsTheMaskMessage)
{
    // The same dialog goes through all three stages: each OK stops at the first wrong field, and
    // correcting it uncovers the next check. The prompt is prepared only for the last OK, the
    // first that may reach it.
    auto dlg = Open();
    Retype(*dlg, ids::BridgeAddress, "");
    Retype(*dlg, ids::BridgeMask, "255.255.255");
    Click(*dlg, ids::OkButton);
    EXPECT_EQ(Box::TakeRecorded(), std::vector<Box::Request>{Message(*dlg, kAddressFormat, "error")});

    Retype(*dlg, ids::BridgeAddress, "198.51.100.20");
    Click(*dlg, ids::OkButton);
    EXPECT_EQ(Box::TakeRecorded(), std::vector<Box::Request>{Message(*dlg, kMaskFormat, "error")});

    Retype(*dlg, ids::BridgeMask, "255.255.255.0");
    PromptAnswers answers{{kPassword, How::Enter}};
    Click(*dlg, ids::OkButton);
    EXPECT_TRUE(Box::TakeRecorded().empty());
    ASSERT_EQ(channel.sent.size(), 1u);
    EXPECT_EQ(channel.sent[0], FixedRequest("198.51.100.20", "255.255.255.0"));
    EXPECT_EQ(Result(), QDialog::Accepted);
}

TEST_F(SetAddressDialogTest, DhcpModeLooksAtNoFieldAndSendsTheModeOnly)
{
    auto dlg = Open();
    // The texts are spoilt while fixed mode is still on, because choosing automatic disables both
    // fields. In fixed mode either of them would stop OK with a message.
    Retype(*dlg, ids::BridgeAddress, "");
    Retype(*dlg, ids::BridgeMask, "not a mask");
    Click(*dlg, ids::ObtainAutomatic);
    PromptAnswers answers{{kPassword, How::ClickOk}};
    Click(*dlg, ids::OkButton);

    EXPECT_TRUE(Box::TakeRecorded().empty());
    EXPECT_EQ(answers.seen().size(), 1u);
    ASSERT_EQ(channel.sent.size(), 1u);
    const Bytes& request = channel.sent[0];
    EXPECT_EQ(request, BuildSetAddressRequest(kLocal, kDevice, AddressMode::Dhcp, 0, 0));
    // Head: marker 2, request, opcode 16, this PC, the device; then the mode.
    ASSERT_EQ(request.size(), SetAddressRequestSize);
    EXPECT_EQ(request[2], static_cast<std::uint8_t>(Opcode::SetAddressRequest));
    // Offsets counted from the start of the request: the opcode is at 2, this PC's six bytes are
    // at 3 to 8, and the device's begin at 9.
    EXPECT_TRUE(std::equal(kLocal.begin(), kLocal.end(), request.begin() + 3));
    EXPECT_TRUE(std::equal(kDevice.begin(), kDevice.end(), request.begin() + 9));
    EXPECT_EQ(Result(), QDialog::Accepted);
}

TEST_F(SetAddressDialogTest, AWrongOrCancelledPasswordSendsNothingAndOkAsksAgain)
{
    struct Case {
        const char* why;
        PromptAnswers::Answer first;
    };
    // The first two differ from the password in one letter's case and in a trailing space. The
    // other three type it correctly and then leave the prompt, so the way the prompt was closed
    // has to count, not just the text; all five get the same message.
    const Case cases[] = {
        {"wrong password", {"secret-42", How::ClickOk}},
        {"wrong password, Enter", {"Secret-42 ", How::Enter}},
        {"Cancel", {kPassword, How::ClickCancel}},
        {"Escape", {kPassword, How::Escape}},
        {"close box", {kPassword, How::CloseBox}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        channel.sent.clear();
        auto dlg = Open();
        Retype(*dlg, ids::BridgeAddress, "198.51.100.30");
        PromptAnswers answers{c.first};
        Click(*dlg, ids::OkButton);
        // Titled with the product's name, whatever the program file is called.
        EXPECT_EQ(Box::TakeRecorded(), std::vector<Box::Request>{Message(*dlg, kIncorrect, "Vantor")});
        EXPECT_TRUE(channel.sent.empty());
        EXPECT_TRUE(StillOpen(*dlg));
        EXPECT_EQ(Text(*dlg, ids::BridgeAddress), "198.51.100.30");

        // Added to the same script instead of a new one, so seen() covers both prompts and its
        // second entry can be looked at.
        answers.Queue({kPassword, How::ClickOk});
        Click(*dlg, ids::OkButton);
        ASSERT_EQ(answers.seen().size(), 2u);
        EXPECT_TRUE(answers.seen()[1].fieldEmpty) << "each prompt starts empty";
        ASSERT_EQ(channel.sent.size(), 1u);
        EXPECT_EQ(channel.sent[0], FixedRequest("198.51.100.30", "255.255.255.0"));
        EXPECT_EQ(Result(), QDialog::Accepted);
    }
}

TEST_F(SetAddressDialogTest, ChoosingAnAdapterShowsTheBridgeValuesTheDialogLastHeld)
{
    struct Case {
        const char* why;
        std::function<void(SetAddressDialog&)> before;  // what the dialog last held
        QString address, mask;
    };
    const Case cases[] = {
        {"the device's address", [](SetAddressDialog&) {}, kDeviceAddress, "255.255.255.0"},
        {"the last suggestion", [](SetAddressDialog& d) { Click(d, ids::SuggestButton); }, "192.0.2.78", "255.255.0.0"},
        {"what the last OK read",
         [](SetAddressDialog& d) {
             Retype(d, ids::BridgeAddress, "198.51.100.60");
             Retype(d, ids::BridgeMask, "bad");
             Click(d, ids::OkButton);  // stops at the mask
         },
         "198.51.100.60", "bad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto dlg = Open();
        c.before(*dlg);
        // Typed after the last point at which the dialog read its fields, so choosing another
        // adapter must overwrite these with the values it holds.
        Retype(*dlg, ids::BridgeAddress, "1.1.1.1");
        Retype(*dlg, ids::BridgeMask, "2.2.2.2");
        ChooseLine(*dlg, 1);
        EXPECT_EQ(Text(*dlg, ids::BridgeAddress), c.address);
        EXPECT_EQ(Text(*dlg, ids::BridgeMask), c.mask);
        EXPECT_EQ(Pc(*dlg), (PcFields{"198.51.100.10", "255.255.255.0", "FIXED"}));
    }
}

TEST_F(SetAddressDialogTest, TextTypedIntoTheAdapterFieldChangesNothing)
{
    auto dlg = Open();
    Retype(*dlg, ids::BridgeAddress, "198.51.100.99");
    // The list is editable, so it has a line edit that takes keys. Typing there must neither add a
    // line nor move the selection, and so must not refill the bridge fields either.
    QTest::keyClicks(Combo(*dlg)->lineEdit(), "my adapter");
    EXPECT_EQ(Combo(*dlg)->count(), 2);
    EXPECT_EQ(Combo(*dlg)->currentIndex(), 0);
    EXPECT_EQ(Pc(*dlg), (PcFields{"192.0.2.77", "255.255.0.0", "DHCP"}));
    EXPECT_EQ(Text(*dlg, ids::BridgeAddress), "198.51.100.99");
}

TEST_F(SetAddressDialogTest, LeavingWithoutOkNeverSends)
{
    struct Case {
        const char* how;
        std::function<void(SetAddressDialog&)> leave;
    };
    const Case cases[] = {
        {"Cancel", [](SetAddressDialog& d) { Click(d, ids::CancelButton); }},
        {"Escape", [](SetAddressDialog& d) { QTest::keyClick(Edit(d, ids::BridgeAddress), Qt::Key_Escape); }},
        {"close box", [](SetAddressDialog& d) { d.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        auto dlg = Open();
        // The dialog is left with an entry, a suggestion and a changed mode pending, so the test
        // shows that none of these is sent by itself. Automatic is chosen last because Suggest
        // switches back to fixed mode.
        Retype(*dlg, ids::BridgeAddress, "198.51.100.40");
        Click(*dlg, ids::SuggestButton);
        Click(*dlg, ids::ObtainAutomatic);
        PromptAnswers answers;  // a prompt would fail the test
        c.leave(*dlg);
        EXPECT_EQ(Result(), QDialog::Rejected);
        EXPECT_TRUE(channel.sent.empty());
        EXPECT_TRUE(Box::TakeRecorded().empty());
    }
}

// Clicks given to the dialog's window, which finds what lies under the
// pointer as it does for the user's mouse: the "PC IP Address" frame around
// the adapter list and the PC fields must not take them.
TEST_F(SetAddressDialogTest, AClickReachesTheAdapterListAndThePcFields)
{
    auto dlg = Open();
    // The window must exist on the platform before it can be clicked: windowHandle() gives null
    // until then.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    QWindow* window = dlg->windowHandle();

    QComboBox* combo = Combo(*dlg);
    // The arrow's place depends on the style, so the style is asked for it. The option is filled
    // by hand because the combo box's own way of filling it is protected; editable matters, since
    // it can change the layout.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.subControls = QStyle::SC_All;
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
    ASSERT_FALSE(arrow.isEmpty());
    // The window takes positions relative to itself, so the arrow's centre is mapped from the
    // combo box to the dialog first.
    QTest::mouseClick(window, Qt::LeftButton, {}, combo->mapTo(dlg.get(), arrow.center()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return combo->view()->isVisible(); }, 2000)) << "the list drops down";
    // An open popup takes the mouse, so the list has to be gone before the clicks on the PC fields
    // below.
    combo->hidePopup();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !combo->view()->isVisible(); }, 2000));

    for (const int id : {ids::PcAddress, ids::PcMask, ids::AddressSource}) {
        SCOPED_TRACE(id);
        QLineEdit* field = Edit(*dlg, id);
        // A double-click in an empty field selects nothing, so without a text the selection check
        // below would say nothing about the frame.
        ASSERT_FALSE(field->text().isEmpty());
        // Three pixels from the left edge at half height is meant to land at the start of the
        // text, where there is a word to select even in a short value such as "DHCP".
        QTest::mouseDClick(window, Qt::LeftButton, {}, field->mapTo(dlg.get(), QPoint(3, field->height() / 2)));
        EXPECT_TRUE(field->hasFocus());
        EXPECT_FALSE(field->selectedText().isEmpty())
            << "a double-click selects a word of " << field->text().toStdString();
    }
}

// The box that says the adapters could not be listed stands over the dialog
// it belongs to, not in a corner of the screen, though it shows before the
// dialog does.
TEST_F(SetAddressDialogTest, TheNoAdapterBoxStandsOverTheDialog)
{
    channel.SetAdapters(FakeAdapters::Failing());
    QRect box;
    // Takes the place of the fixed answer: it builds and shows the real box, notes where it stands
    // and returns Ok at once, without waiting for a user. The rectangle is captured by reference
    // and declared before the dialog, so it is still there whenever the dialog shows a box.
    Box::SetAnswerHook([&box](const Box::Request& request) {
        const auto shown = Box::CreateBox(request);
        shown->show();
        box = shown->geometry();
        return Box::Answer::Ok;
    });
    auto dlg = Open();
    // The box was measured before the dialog was on the screen, so the dialog's own geometry is
    // read only once it is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    ASSERT_FALSE(box.isEmpty()) << "the box was shown";
    EXPECT_TRUE(dlg->geometry().contains(box.center()))
        << "box at " << box.center().x() << "," << box.center().y() << "; dialog from " << dlg->x() << ","
        << dlg->y();
    // The sum of the horizontal and vertical offsets may be up to 4 pixels, which leaves room for
    // rounding: 2 and 2 passes, 3 and 2 does not.
    EXPECT_LE((box.center() - dlg->geometry().center()).manhattanLength(), 4) << "centred on it";
}

}  // namespace
}  // namespace vantor::dialogs
