// SPDX-License-Identifier: Apache-2.0
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/link_test_dialog.h"
#include "dialogs/link_test_dialog_template.h"
#include "support/capturing_channel.h"
#include "support/slot_answers.h"
#include "support/wait.h"
#include "ui/icon_button.h"
#include "ui/message_box.h"

namespace vantor::dialogs {
namespace {

namespace ids = ui::templates::link_test_dialog;
using ui::MessageBox;
using testing::CapturingChannel;
using testing::FailedLink;
using testing::PingCount;
using testing::ReadyLink;
using testing::WaitUntil;

// The address the channel gives as this PC's own; its bytes come back in the expected request.
const MacAddress Local{0x00, 0x1B, 0x21, 0x0A, 0x0B, 0x0C};
const MacAddress Device{0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E};
// Differs from Device in the last byte only, so a comparison that stops short of the full address
// would be caught.
const MacAddress OtherDevice{0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4F};

// Holds a channel that records requests instead of sending them, and helpers that work the dialog
// through its controls. A test plays the device by storing an answer in the channel's reply slot;
// the dialog then finds it on its own timer.
class LinkDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A warning box would otherwise wait for a person. Boxes are answered with OK and
        // recorded, and TakeRecorded hands them to the test.
        MessageBox::AnswerEveryBoxWith(MessageBox::Answer::Ok);
    }
    void TearDown() override { MessageBox::ResetSeam(); }

    // Shown with show(), not exec(), so control returns to the test while the dialog is open.
    // Tests that loop over cases pass a channel of their own, so that each case counts its
    // requests from zero.
    std::unique_ptr<LinkTestDialog> Open(DeviceChannel& channel)
    {
        auto dlg = std::make_unique<LinkTestDialog>(channel);
        dlg->deviceMac = Device;
        dlg->show();
        return dlg;
    }
    std::unique_ptr<LinkTestDialog> Open() { return Open(channel_); }

    static QString Status(const LinkTestDialog& dlg) { return dlg.controls().get<QLineEdit>(ids::Status)->text(); }
    static QPlainTextEdit* DetailField(const LinkTestDialog& dlg)
    {
        return dlg.controls().get<QPlainTextEdit>(ids::Detail);
    }
    static QString Detail(const LinkTestDialog& dlg) { return DetailField(dlg)->toPlainText(); }
    // The status field once it shows `expected`, or as it is when five
    // seconds have passed: the reply is looked for every 300 ms.
    static QString StatusOnceShown(const LinkTestDialog& dlg, const QString& expected)
    {
        // The outcome of the wait is dropped on purpose: the caller compares the returned text, so
        // a timeout is reported with what the field really showed.
        static_cast<void>(WaitUntil([&] { return Status(dlg) == expected; }, 5000));
        return Status(dlg);
    }
    static void ClickStart(LinkTestDialog& dlg) { QTest::mouseClick(dlg.controls()[ids::StartButton], Qt::LeftButton); }

    CapturingChannel channel_{Local};
};

TEST_F(LinkDialog, OpensEmptyWithStartAsTheDefaultButton)
{
    const auto dlg = Open();
    EXPECT_EQ(dlg->windowTitle(), "Comm connection test");
    EXPECT_EQ(Status(*dlg), "");
    EXPECT_EQ(Detail(*dlg), "");
    EXPECT_TRUE(dlg->controls().get<QLineEdit>(ids::Status)->isReadOnly());
    EXPECT_TRUE(DetailField(*dlg)->isReadOnly());
    auto* start = dlg->controls().get<ui::IconButton>(ids::StartButton);
    auto* close = dlg->controls().get<ui::IconButton>(ids::CloseButton);
    ASSERT_NE(start, nullptr);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(start->iconId(), ui::icon_id::StartTest);
    EXPECT_EQ(close->iconId(), ui::icon_id::Cancel);
    EXPECT_TRUE(start->isDefault());
    // Opening the dialog must not start a test by itself.
    EXPECT_TRUE(channel_.sent.empty());
}

TEST_F(LinkDialog, RequestBytesNameThisPcAndTheDevice)
{
    const auto dlg = Open();
    // An arbitrary number that is not a likely default; it has to turn up again in sentThrough
    // below.
    dlg->deviceArrival = 5;
    ClickStart(*dlg);
    // Written out byte by byte and not built with the program's own request code, so a mistake
    // there cannot hide on both sides of the comparison.
    const Bytes expected{
        0x02, 0x01, 0x30,                    // request, link test
        0x00, 0x1B, 0x21, 0x0A, 0x0B, 0x0C,  // this PC
        0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E,  // the device
        0xFF, 0x01, 0x00,                    // end
    };
    ASSERT_EQ(channel_.sent.size(), 1u);
    EXPECT_EQ(channel_.sent[0], expected);
    EXPECT_EQ(channel_.sentThrough, std::vector<int>{5}) << "out the way the device's answer came";
    EXPECT_EQ(Status(*dlg), "please wait");
    EXPECT_EQ(Detail(*dlg), "");
    EXPECT_TRUE(MessageBox::TakeRecorded().empty());
}

TEST_F(LinkDialog, ShowsTheStateAndTheReportLineByLine)
{
    struct Case {
        const char* why;
        bool ready;
        std::string status;
        QStringList lines;  // the detail field's lines; none when empty
    };
    const Case cases[] = {
        {"ready, with the report",
         true,
         "wireless connection is ready",
         {"Link encap:Ethernet  HWaddr 00:0A:1B:2C:3D:4E", "inet addr:203.0.113.9",
          "RX packets:1 errors:2 dropped:3 overruns:4 frame:5", "TX packets:6 errors:7 dropped:8 overruns:9 carrier:10",
          "collisions:11 txqueuelen:12", "UP BROADCAST RUNNING"}},
        {"fails, with no report", false, "wireless connection fails", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CapturingChannel channel(Local);
        const auto dlg = Open(channel);
        ClickStart(*dlg);
        EXPECT_TRUE(channel.replySlot().Store(c.ready ? ReadyLink(Device) : FailedLink(Device)));
        EXPECT_EQ(StatusOnceShown(*dlg, QString::fromStdString(c.status)), QString::fromStdString(c.status));

        QStringList shown;
        // Walks the document's text blocks, so that every report line has to be a line of its own
        // in the field and not merely part of one long text.
        for (QTextBlock b = DetailField(*dlg)->document()->begin(); b.isValid(); b = b.next()) shown << b.text();
        // An empty document still has one empty block. shown would then hold one empty string and
        // never equal an empty list, so this case compares the plain text.
        if (c.lines.isEmpty()) {
            EXPECT_EQ(Detail(*dlg), "");
        } else {
            EXPECT_EQ(shown, c.lines);
        }
    }
}

TEST_F(LinkDialog, NextTestEmptiesTheReportBeforeItsRequestLeaves)
{
    CapturingChannel channel{Local};
    const auto dlg = Open(channel);
    ClickStart(*dlg);
    EXPECT_TRUE(channel.replySlot().Store(ReadyLink(Device)));
    // The first test has to be over before the second click; while one is running, Start only
    // warns and sends nothing.
    EXPECT_EQ(StatusOnceShown(*dlg, "wireless connection is ready"), "wireless connection is ready");
    ASSERT_FALSE(Detail(*dlg).isEmpty());

    QString statusAtSend, detailAtSend;
    // Runs at the moment the request is handed to the channel. Reading the fields after the click
    // could not tell whether they were emptied before or after sending.
    channel.onSend = [&] {
        statusAtSend = Status(*dlg);
        detailAtSend = Detail(*dlg);
    };
    ClickStart(*dlg);
    EXPECT_EQ(channel.sent.size(), 2u);
    EXPECT_EQ(statusAtSend, "please wait");
    EXPECT_EQ(detailAtSend, "");
}

TEST_F(LinkDialog, SecondStartWhileWaitingOnlyWarns)
{
    const auto dlg = Open();
    ClickStart(*dlg);
    // The first test has no answer yet, so this click has to end in the warning alone.
    ClickStart(*dlg);
    const auto boxes = MessageBox::TakeRecorded();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "The last test has not completed.");
    EXPECT_EQ(boxes[0].caption, "Warning");
    EXPECT_EQ(boxes[0].icon, MessageBox::Icon::Warning);
    EXPECT_EQ(boxes[0].buttons, MessageBox::Buttons::Ok);
    EXPECT_EQ(boxes[0].owner, dlg.get());
    // Still the first click's request; the refused one added none.
    EXPECT_EQ(channel_.sent.size(), 1u);
    EXPECT_EQ(Status(*dlg), "please wait");
    EXPECT_EQ(Detail(*dlg), "");

    // The running test goes on and takes its answer.
    EXPECT_TRUE(channel_.replySlot().Store(FailedLink(Device)));
    EXPECT_EQ(StatusOnceShown(*dlg, "wireless connection fails"), "wireless connection fails");
}

TEST_F(LinkDialog, OnlyALinkAnswerFromTheAskedDeviceEndsTheWait)
{
    const auto dlg = Open();
    ClickStart(*dlg);
    ReplySlot& slot = channel_.replySlot();
    // The slot is waiting for a link answer from Device. The first attempt has the right sender
    // but the wrong kind, the second the right kind but the wrong sender. Neither may use up the
    // wait, or the third would be refused as well.
    EXPECT_FALSE(slot.Store(PingCount(Device, 3)));
    EXPECT_FALSE(slot.Store(FailedLink(OtherDevice)));
    EXPECT_TRUE(slot.Store(ReadyLink(Device)));
    EXPECT_EQ(StatusOnceShown(*dlg, "wireless connection is ready"), "wireless connection is ready");
    EXPECT_TRUE(Detail(*dlg).startsWith("Link encap:Ethernet  HWaddr 00:0A:1B:2C:3D:4E\n"));
}

TEST_F(LinkDialog, EnterStartsUnlessCloseHasTheFocus)
{
    {
        const auto dlg = Open();
        // The key goes to the dialog itself, so it is the default button that reacts.
        QTest::keyClick(dlg.get(), Qt::Key_Return);
        EXPECT_EQ(channel_.sent.size(), 1u);
        EXPECT_TRUE(dlg->isVisible());
    }
    CapturingChannel channel(Local);
    auto dlg = std::make_unique<LinkTestDialog>(channel);
    dlg->deviceMac = Device;
    // The spy is connected before the dialog opens, so no ending can slip past it.
    QSignalSpy finished(dlg.get(), &QDialog::finished);
    dlg->open();
    QWidget* close = dlg->controls()[ids::CloseButton];
    // A focused button takes Enter for itself, ahead of the default button; the dialog closes and
    // no request is sent.
    close->setFocus();
    QTest::keyClick(close, Qt::Key_Return);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), QDialog::Rejected);
    EXPECT_TRUE(channel.sent.empty());
}

TEST_F(LinkDialog, EveryWayOutEndsTheWait)
{
    struct Case {
        const char* how;
        std::function<void(LinkTestDialog&)> close;
        // Rejected unless a case says otherwise; only the accept() case overrides it.
        int result = QDialog::Rejected;
    };
    const Case cases[] = {
        {"Close", [](LinkTestDialog& d) { QTest::mouseClick(d.controls()[ids::CloseButton], Qt::LeftButton); }},
        {"Escape", [](LinkTestDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](LinkTestDialog& d) { d.close(); }},
        // An ending like any other: it starts no second test.
        {"accept()", [](LinkTestDialog& d) { d.accept(); }, QDialog::Accepted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        CapturingChannel channel(Local);
        auto dlg = std::make_unique<LinkTestDialog>(channel);
        dlg->deviceMac = Device;
        QSignalSpy finished(dlg.get(), &QDialog::finished);
        dlg->open();
        ClickStart(*dlg);
        // Makes sure a wait is really running. Otherwise the refused answer below would prove
        // nothing.
        ASSERT_EQ(channel.sent.size(), 1u);

        c.close(*dlg);
        // Exactly one finished signal: a way out that ended the dialog twice would fail here.
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.at(0).at(0).toInt(), c.result);
        EXPECT_EQ(channel.sent.size(), 1u);
        EXPECT_TRUE(MessageBox::TakeRecorded().empty());
        // The channel outlives the closed dialog, so the slot can still be asked. A refusal shows
        // that closing ended the wait and a late answer has nowhere to go.
        EXPECT_FALSE(channel.replySlot().Store(ReadyLink(Device)));
        // Closing leaves the status text alone, and the late answer did not reach it either.
        EXPECT_EQ(Status(*dlg), "please wait");
    }
}

}  // namespace
}  // namespace vantor::dialogs
