// SPDX-License-Identifier: Apache-2.0
// Results that land away from the focus reach a screen reader: each one
// becomes part of what the focused control says of itself.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "dialogs/link_test_dialog.h"
#include "dialogs/link_test_dialog_template.h"
#include "dialogs/ping_test_dialog.h"
#include "dialogs/ping_test_dialog_template.h"
#include "dialogs/set_address_dialog.h"
#include "dialogs/set_address_dialog_template.h"
#include "protocol/address_rules.h"
#include "support/capturing_channel.h"
#include "support/slot_answers.h"
#include "support/wait.h"
#include "ui/message_box.h"

namespace vantor::dialogs {
namespace {

using testing::CapturingChannel;
// The dialogs ask this device and the stored answers carry the same address. The reply slot turns
// away answers from another device, so the two must agree.
const MacAddress Device{0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E};

// Asks Qt's accessibility layer, as a screen reader would, and not the widget's own property. A
// widget without an accessible interface gives an empty text, so the comparison fails instead of
// crashing.
QString Description(QWidget* w)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face != nullptr ? face->text(QAccessible::Description) : QString();
}

// The address is entered twice, as the adapter's main address and as the single item of its
// address list, so both views of the adapter agree. The hardware address equals the one the test
// gives its channel.
AdapterInfo Ethernet(const char* address, const char* mask)
{
    AdapterInfo a;
    a.description = QStringLiteral("eth0");
    a.hardwareAddress = {0x00, 0x1B, 0x21, 0x0A, 0x0B, 0x0C};
    a.isEthernet = true;
    a.address = *ParseDottedQuad(address);
    a.mask = *ParseDottedQuad(mask);
    a.addresses = {{a.address, a.mask, false}};
    return a;
}

// Start a test or ask for a suggestion from the keyboard, the answer
// comes, and the control that kept the focus now tells it.
TEST(Heard, ResultsAreToldToTheControlThatHasTheFocus)
{
    // Any message box is answered at once; a modal one would otherwise halt the test. The setting
    // outlives this test, hence the reset at its end.
    ui::MessageBox::AnswerEveryBoxWith(ui::MessageBox::Answer::Ok);
    struct Case {
        const char* what;
        std::function<std::unique_ptr<ui::TemplateDialog>(CapturingChannel&)> open;
        int pressed;  // the button the focus is on
        std::function<void(CapturingChannel&)> answer;
        QString heard;
    };
    // Two cases share this opener and differ only in the answer that follows. The return type is
    // written out so that the lambda yields the base class pointer that the table's function type
    // asks for.
    const auto OpenLink = [](CapturingChannel& c) -> std::unique_ptr<ui::TemplateDialog> {
        auto d = std::make_unique<LinkTestDialog>(c);
        d->deviceMac = Device;
        return d;
    };
    const Case cases[] = {
        {"ping",
         [](CapturingChannel& c) {
             auto d = std::make_unique<PingTestDialog>(c);
             d->deviceAddress = 0xCB007109;
             d->deviceMac = Device;
             return d;
         },
         ui::templates::ping_test_dialog::StartButton,
         [](CapturingChannel& c) { EXPECT_TRUE(c.replySlot().Store(testing::PingCount(Device, 4))); },
         "4 packets received"},
        {"link ready", OpenLink, ui::templates::link_test_dialog::StartButton,
         [](CapturingChannel& c) { EXPECT_TRUE(c.replySlot().Store(testing::ReadyLink(Device))); },
         "wireless connection is ready"},
        {"link fails", OpenLink, ui::templates::link_test_dialog::StartButton,
         [](CapturingChannel& c) { EXPECT_TRUE(c.replySlot().Store(testing::FailedLink(Device))); },
         "wireless connection fails"},
        {"suggest settings",
         [](CapturingChannel& c) {
             auto d = std::make_unique<SetAddressDialog>(c);
             d->deviceMac = Device;
             d->deviceAddress = *ParseDottedQuad("10.0.0.7");
             return d;
         },
         ui::templates::set_address_dialog::SuggestButton, [](CapturingChannel&) {},
         "Suggested: IP address 192.168.0.6, subnet mask 255.255.255.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CapturingChannel channel({0x00, 0x1B, 0x21, 0x0A, 0x0B, 0x0C},
                                 testing::FakeAdapters({Ethernet("192.168.0.5", "255.255.255.0")}));
        // Declared after the channel it works with, so the dialog is destroyed first and can still
        // reach the channel while it goes.
        const auto dlg = c.open(channel);
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        // Keyboard focus belongs to the active window; without this wait the focus check below
        // could fail for reasons unrelated to the dialog.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        auto* button = dlg->controls().get<QAbstractButton>(c.pressed);
        button->setFocus(Qt::TabFocusReason);
        // Space presses the focused button without moving the focus, which a mouse click need not
        // guarantee.
        QTest::keyClick(button, Qt::Key_Space);
        c.answer(channel);
        // The dialog picks up a stored reply some time later, so the description is polled. Only
        // its end is compared, since other text may come before the result.
        EXPECT_TRUE(testing::WaitUntil([&] { return Description(button).endsWith(c.heard); }))
            << Description(button).toStdString();
        EXPECT_EQ(QApplication::focusWidget(), button) << "the focus stays where it was";
        dlg->reject();
    }
    ui::MessageBox::ResetSeam();
}

}  // namespace
}  // namespace vantor::dialogs
