// SPDX-License-Identifier: Apache-2.0
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "dialogs/version_dialog.h"
#include "dialogs/version_dialog_template.h"
#include "protocol/address_rules.h"
#include "ui/icon_button.h"

namespace vantor::dialogs {
namespace {

namespace ids = ui::templates::version_dialog;

// Reads the text back from the control, not from the member the test assigned. The id must belong
// to a QLineEdit, since the pointer is used directly.
QString Field(const VersionDialog& dlg, int id)
{
    return dlg.controls().get<QLineEdit>(id)->text();
}

TEST(VersionDialog, ShowsTheRecordAndTheRowAsGiven)
{
    struct Case {
        const char* why;
        QString firmware, serial, mac;
    };
    const Case cases[] = {
        {"all three", "V2.10.3", "SN-000417", "00:1B:21:0A:0B:0C"},
        {"empty firmware leaves the others alone", "", "SN-000417", "00:1B:21:0A:0B:0C"},
        {"empty serial", "V2.10.3", "", "0A:00:00:00:00:FF"},
        {"longer than its field, kept whole", QString(99, u'x'), "SN", "00:00:00:00:00:01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        VersionDialog dlg;
        dlg.firmwareVersionText = c.firmware;
        dlg.serialNumberText = c.serial;
        // The parse result is dereferenced unchecked, so each row needs a MAC that parses. The
        // same text is expected back below, so write it as the field shows it: upper-case pairs
        // with colons.
        dlg.deviceMac = *ParseMacStrict(c.mac.toStdString());
        dlg.show();
        // For the 99-character row, a field that cut its text would return fewer characters and
        // fail here.
        EXPECT_EQ(Field(dlg, ids::FirmwareVersion), c.firmware);
        EXPECT_EQ(Field(dlg, ids::SerialNumber), c.serial);
        EXPECT_EQ(Field(dlg, ids::MacAddress), c.mac);
        for (int id : {ids::FirmwareVersion, ids::SerialNumber, ids::MacAddress}) {
            EXPECT_TRUE(dlg.controls().get<QLineEdit>(id)->isReadOnly());
        }
    }
}

TEST(VersionDialog, EveryWayOutEndsWithCancel)
{
    struct Case {
        const char* how;
        // Takes the dialog by reference, so each row acts on the fresh one the loop creates.
        std::function<void(VersionDialog&)> close;
    };
    const Case cases[] = {
        {"Close", [](VersionDialog& d) { QTest::mouseClick(d.controls()[ids::CloseButton], Qt::LeftButton); }},
        {"Enter presses the default button", [](VersionDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }},
        {"Escape", [](VersionDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](VersionDialog& d) { d.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        VersionDialog dlg;
        dlg.deviceMac = {0x00, 0x1B, 0x21, 0x0A, 0x0B, 0x0C};
        QSignalSpy finished(&dlg, &QDialog::finished);
        // open() returns at once, whereas exec() would block in its own event loop and never reach
        // the closing step.
        dlg.open();
        c.close(dlg);
        // Exactly one signal: a second would fail too, and with none the test stops before at(0)
        // reads an empty list.
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.at(0).at(0).toInt(), QDialog::Rejected);
    }
}

TEST(VersionDialog, CloseIsAnIconButton)
{
    VersionDialog dlg;
    auto* close = dlg.controls().get<ui::IconButton>(ids::CloseButton);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->iconId(), ui::icon_id::Cancel);
    EXPECT_EQ(dlg.windowTitle(), "Version");
}

}  // namespace
}  // namespace vantor::dialogs
