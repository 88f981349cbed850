// SPDX-License-Identifier: Apache-2.0
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/ping_test_dialog.h"
#include "dialogs/ping_test_dialog_template.h"
#include "protocol/address_rules.h"
#include "protocol/requests.h"
#include "support/capturing_channel.h"
#include "support/slot_answers.h"
#include "support/wait.h"
#include "ui/icon_button.h"
#include "ui/message_box.h"

namespace vantor::dialogs {
namespace {

namespace ids = ui::templates::ping_test_dialog;
using ui::MessageBox;
using testing::CapturingChannel;
using testing::PingCount;
using testing::PingMessage;
using testing::ReadyLink;
using testing::WaitUntil;

// The PC's own address as the channel reports it; requests carry it ahead of the device's.
const MacAddress Local{0x00, 0x1B, 0x21, 0x0A, 0x0B, 0x0C};
const MacAddress Device{0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E};
// One bit away from Device, in the last byte, for answers that must be turned away and for a wait
// that belongs to someone else.
const MacAddress OtherDevice{0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4F};

// A box as "text | caption | icon", so a failing comparison reads plainly.
std::string Describe(const MessageBox::Request& r)
{
    // Warning and no icon are the two that the dialog is expected to use. Any other turns into
    // "?", which matches none of the expected texts and so fails the comparison.
    const char* icon = r.icon == MessageBox::Icon::Warning ? "warning"
                       : r.icon == MessageBox::Icon::None  ? "none"
                                                           : "?";
    // Adds text only when the box offers something other than a single OK, so the expected strings
    // can leave the usual case out.
    const char* buttons = r.buttons == MessageBox::Buttons::Ok ? "" : " | not OK only";
    return r.text.toStdString() + " | " + r.caption.toStdString() + " | " + icon + buttons;
}

// Taking the boxes also clears the record. A second call therefore returns only what was shown
// since the first, which the tests with several starts depend on.
std::vector<std::string> TakeBoxes()
{
    std::vector<std::string> out;
    for (const auto& r : MessageBox::TakeRecorded()) out.push_back(Describe(r));
    return out;
}

// The caption is asked for when the function is called and not stored in a constant, so it does
// not depend on the order in which globals are set up.
std::string AppNameBox(const char* text)
{
    return std::string(text) + " | " + MessageBox::ApplicationName().toStdString() + " | warning";
}

// Just the message text, unlike the constants below, which are complete descriptions; AppNameBox
// adds the caption and the icon.
const char* const NotAnInteger = "Please enter a positive integer.";
const std::string NotDottedQuad = "IP address must be dotted quad format: 123.123.123.123 | error | none";
const std::string IncorrectAddress = "Incorrect IP Address | error | none";
const std::string BadSize = "The ping size must be between 1 to 200 | Warning | none";
const std::string BadCount = "The ping number must be between 1 to 100 | Warning | none";
const std::string StillRunning = "The last test has not completed. | Warning | warning";

// Records what the dialog sends and lets a test answer as the device through the reply slot. The
// message box seam is set before each test and reset after it, so boxes never block and the
// setting does not leak into other tests.
class PingDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageBox::AnswerEveryBoxWith(MessageBox::Answer::Ok);
    }
    void TearDown() override { MessageBox::ResetSeam(); }

    // Opened as the device actions open it: the device's address and MAC
    // filled in, then shown.
    std::unique_ptr<PingTestDialog> Open(DeviceChannel& channel, AddressValue address = 0xCB007109)  // 203.0.113.9
    {
        auto dlg = std::make_unique<PingTestDialog>(channel);
        dlg->deviceAddress = address;
        dlg->deviceMac = Device;
        dlg->show();
        return dlg;
    }
    // Uses the fixture's channel. It is a member, so it outlives the dialogs that tests hold in
    // local variables.
    std::unique_ptr<PingTestDialog> Open(AddressValue address = 0xCB007109) { return Open(channel_, address); }

    static QLineEdit* Edit(const PingTestDialog& dlg, int id) { return dlg.controls().get<QLineEdit>(id); }
    static QString Field(const PingTestDialog& dlg, int id) { return Edit(dlg, id)->text(); }

    // Replaces all three entries at once. The texts are set directly, so a case may hold entries
    // that no check would let through.
    static void Fill(PingTestDialog& dlg, const QString& count, const QString& size, const QString& target)
    {
        Edit(dlg, ids::PingCount)->setText(count);
        Edit(dlg, ids::PingSize)->setText(size);
        Edit(dlg, ids::TargetAddress)->setText(target);
    }
    // The status field once it shows `expected`, or as it is when five
    // seconds have passed: the reply is looked for every 300 ms.
    static QString StatusOnceShown(const PingTestDialog& dlg, const QString& expected)
    {
        // A timeout is not reported here. The caller compares the text that comes back, and a
        // failure then shows what the field held.
        static_cast<void>(WaitUntil([&] { return Field(dlg, ids::Status) == expected; }, 5000));
        return Field(dlg, ids::Status);
    }
    static void ClickStart(PingTestDialog& dlg) { QTest::mouseClick(dlg.controls()[ids::StartButton], Qt::LeftButton); }

    CapturingChannel channel_{Local};
};

TEST_F(PingDialog, OpensWithOnePingOf32BytesToTheDevicesOwnAddress)
{
    const auto dlg = Open(0xCB007109);
    EXPECT_EQ(dlg->windowTitle(), "ICMP Test");
    EXPECT_EQ(Field(*dlg, ids::PingCount), "1");
    EXPECT_EQ(Field(*dlg, ids::PingSize), "32");
    EXPECT_EQ(Field(*dlg, ids::Status), "");
    EXPECT_EQ(Field(*dlg, ids::TargetAddress), "203.0.113.9");
    EXPECT_TRUE(Edit(*dlg, ids::Status)->isReadOnly());
    EXPECT_FALSE(Edit(*dlg, ids::TargetAddress)->isReadOnly());

    // Each button is paired with the icon it must carry; a control of another type makes get()
    // return null and stops the test before it is used.
    const std::pair<int, int> buttons[] = {{ids::StartButton, ui::icon_id::StartTest},
                                           {ids::CloseButton, ui::icon_id::Cancel}};
    for (const auto& [id, icon] : buttons) {
        auto* button = dlg->controls().get<ui::IconButton>(id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->iconId(), icon);
    }
    EXPECT_TRUE(channel_.sent.empty());
    EXPECT_TRUE(TakeBoxes().empty());

    // The longest address a device can have shows whole.
    const auto longest = Open(0xFFFFFFFF);
    EXPECT_EQ(Field(*longest, ids::TargetAddress), "255.255.255.255");
}

// Which entries pass is the entry rule's own test (tests/protocol); here, the
// order the dialog reads and checks its fields in, its words, and what its
// fields show afterwards.
TEST_F(PingDialog, ChecksInTheirOrderAndSendsNothingWhenOneFails)
{
    // The After values are what the fields must show once the box is closed. Leave focused empty
    // when the fault is not an unreadable number; focus and selection are then not checked.
    struct Case {
        const char* why;
        QString count, size, target;
        std::string box;
        QString countAfter, sizeAfter;  // what the fields show afterwards
        std::optional<int> focused;     // the field that cannot be read
    };
    // The order this table fixes is: read the count, read the size, check the target, check the
    // size's range, check the count's range. The first failure ends the start. With count 0 and
    // size 201 only the size is reported and set back to 32, while the 0 stays. A count of
    // 4294967296 is read as 4294967295 and then fails as being over 100.
    const Case cases[] = {
        {"minus sign in the count", "-1", "32", "192.0.2.1", AppNameBox(NotAnInteger), "-1", "32", ids::PingCount},
        {"count is read before size", "x", "y", "192.0.2.1", AppNameBox(NotAnInteger), "x", "y", ids::PingCount},
        {"unreadable size", "4", "3 2", "192.0.2.1", AppNameBox(NotAnInteger), "4", "3 2", ids::PingSize},
        {"unreadable size wins over a bad target", "4", "+", "bad", AppNameBox(NotAnInteger), "4", "+", ids::PingSize},
        {"bad target comes before a bad size", "4", "0", "1.2.3.256", NotDottedQuad, "4", "0", {}},
        {"multicast", "4", "32", "224.0.0.1", IncorrectAddress, "4", "32", {}},
        {"rejected target comes before a bad count", "0", "32", "239.1.1.1", IncorrectAddress, "0", "32", {}},
        {"size 0: size back to 32, count as typed", "7", "0", "192.0.2.1", BadSize, "7", "32", {}},
        {"size 201 with count 0: only the size message", "0", "201", "192.0.2.1", BadSize, "0", "32", {}},
        {"count 0", "0", "32", "192.0.2.1", BadCount, "1", "32", {}},
        {"count 101", "101", "32", "192.0.2.1", BadCount, "1", "32", {}},
        {"count beyond 32 bits reads as the largest", "4294967296", "32", "192.0.2.1", BadCount, "1", "32", {}},
        {"huge size is caught as a size", "5", "4294967295", "192.0.2.1", BadSize, "5", "32", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const auto dlg = Open();
        Fill(*dlg, c.count, c.size, c.target);
        ClickStart(*dlg);

        // Exactly one box, so a start that went on checking after its first fault would fail here.
        EXPECT_EQ(TakeBoxes(), std::vector<std::string>{c.box});
        // All cases share the fixture's channel. This works because none of them may send, so the
        // list has to stay empty throughout.
        EXPECT_TRUE(channel_.sent.empty());
        EXPECT_EQ(Field(*dlg, ids::PingCount), c.countAfter);
        EXPECT_EQ(Field(*dlg, ids::PingSize), c.sizeAfter);
        EXPECT_EQ(Field(*dlg, ids::Status), "");
        // Unlike the numbers, a refused target is left as it was typed.
        EXPECT_EQ(Field(*dlg, ids::TargetAddress), c.target);
        if (c.focused) {
            QLineEdit* field = Edit(*dlg, *c.focused);
            // Asks the dialog for its focus widget and not the application, so the window does not
            // have to be active.
            EXPECT_EQ(dlg->focusWidget(), field);
            // The whole entry is selected, so the next keystroke replaces it.
            EXPECT_EQ(field->selectedText(), field->text());
        }
    }
}

// Follows 0 and 201 through three starts. The first reports the size and sets it to 32; the second
// gets as far as the count and sets it to 1; the third finds nothing wrong and sends 1 ping of 32
// bytes.
TEST_F(PingDialog, EachStartReportsTheNextFaultAfterTheLastWasReset)
{
    const auto dlg = Open();
    Fill(*dlg, "0", "201", "192.0.2.1");
    ClickStart(*dlg);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{BadSize});
    ClickStart(*dlg);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{BadCount});
    EXPECT_TRUE(channel_.sent.empty());
    ClickStart(*dlg);
    EXPECT_TRUE(TakeBoxes().empty());
    ASSERT_EQ(channel_.sent.size(), 1u);
    EXPECT_EQ(channel_.sent[0], BuildPingRequest(Local, Device, *ParseDottedQuad("192.0.2.1"), 1, 32));
}

TEST_F(PingDialog, EntriesThatPassSendOneRequestForWhatWasTyped)
{
    struct Case {
        const char* why;
        QString count, size, target;
        std::uint32_t wantCount, wantSize;
        const char* wantTarget;
    };
    const Case cases[] = {
        {"the largest count and size", "100", "200", "192.0.2.1", 100, 200, "192.0.2.1"},
        {"the smallest", "1", "1", "192.0.2.1", 1, 1, "192.0.2.1"},
        {"leading zeros in the address are decimal", "3", "32", "010.000.002.001", 3, 32, "10.0.2.1"},
        {"blanks, tabs and a plus around numbers", " +7\t", "\t064 ", "192.0.2.1", 7, 64, "192.0.2.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CapturingChannel channel(Local);
        const auto dlg = Open(channel);
        Fill(*dlg, c.count, c.size, c.target);
        ClickStart(*dlg);

        EXPECT_TRUE(TakeBoxes().empty());
        ASSERT_EQ(channel.sent.size(), 1u);
        // The request is compared with one built from the clean values. This shows that the
        // entries were read correctly; the byte layout itself is checked by the next test.
        EXPECT_EQ(channel.sent[0],
                  BuildPingRequest(Local, Device, *ParseDottedQuad(c.wantTarget), c.wantCount, c.wantSize));
        EXPECT_EQ(Field(*dlg, ids::Status), "please wait");
        // The fields show the numbers as they were read.
        EXPECT_EQ(Field(*dlg, ids::PingCount), QString::number(c.wantCount));
        EXPECT_EQ(Field(*dlg, ids::PingSize), QString::number(c.wantSize));
    }
}

TEST_F(PingDialog, RequestBytesNameThisPcTheDeviceAndWhatToPing)
{
    const auto dlg = Open();
    Fill(*dlg, "4", "32", "192.168.1.10");
    ClickStart(*dlg);
    const Bytes expected{
        0x02, 0x01, 0x20,                    // request, ping
        0x00, 0x1B, 0x21, 0x0A, 0x0B, 0x0C,  // this PC
        0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E,  // the device
        0x01, 0x04, 0x0A, 0x01, 0xA8, 0xC0,  // target, last octet first
        0x06, 0x04, 0x00, 0x00, 0x00, 0x04,  // count, big-endian
        0x07, 0x04, 0x00, 0x00, 0x00, 0x20,  // size, big-endian
        0xFF, 0x01, 0x00,                    // end
    };
    ASSERT_EQ(channel_.sent.size(), 1u);
    EXPECT_EQ(channel_.sent[0], expected);
}

TEST_F(PingDialog, SecondStartWhileWaitingOnlyWarns)
{
    const auto dlg = Open();
    Fill(*dlg, "4", "32", "192.0.2.1");
    ClickStart(*dlg);
    ASSERT_EQ(channel_.sent.size(), 1u);

    // Even entries that would fail a check are not looked at.
    Fill(*dlg, "-1", "0", "bad");
    // The running test is checked for before any field is read: the one box is the warning, not a
    // complaint about "-1".
    ClickStart(*dlg);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{StillRunning});
    EXPECT_EQ(channel_.sent.size(), 1u);
    EXPECT_EQ(Field(*dlg, ids::Status), "please wait");
    // The bad entry is still there, so the refused start neither corrected nor reset the fields.
    EXPECT_EQ(Field(*dlg, ids::PingCount), "-1");

    // The running test goes on and takes its answer.
    EXPECT_TRUE(channel_.replySlot().Store(PingCount(Device, 4)));
    EXPECT_EQ(StatusOnceShown(*dlg, "4 packets received"), "4 packets received");
}

TEST_F(PingDialog, ShowsTheDevicesAnswer)
{
    struct Case {
        const char* why;
        PingReplyResult answer;
        // What the status field must read. For the empty message that is an empty text, which can
        // still be waited for because the field shows "please wait" until the answer is taken.
        QString shown;
    };
    // The literals are split after \xbc because a hexadecimal escape takes in every hex digit that
    // follows, and the b and e of the next letters would count as such.
    const Case cases[] = {
        {"count", PingCount(Device, 3), "3 packets received"},
        {"count printed signed", PingCount(Device, -1), "-1 packets received"},
        {"message of the device's own", PingMessage(Device, "Destination Host Unreachable"),
         "Destination Host Unreachable"},
        {"empty message", PingMessage(Device, ""), ""},
        {"message as UTF-8", PingMessage(Device, "Zeit\xc3\xbc" "berschreitung"),
         QString::fromUtf8("Zeit\xc3\xbc" "berschreitung")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CapturingChannel channel(Local);
        const auto dlg = Open(channel);
        ClickStart(*dlg);  // to the device's own address, once, 32 bytes
        ASSERT_EQ(channel.sent.size(), 1u);
        EXPECT_TRUE(channel.replySlot().Store(c.answer));
        EXPECT_EQ(StatusOnceShown(*dlg, c.shown), c.shown);

        // The test is over: the next start sends again.
        ClickStart(*dlg);
        EXPECT_TRUE(TakeBoxes().empty());
        // Two requests in all: had the answer not ended the first test, this start would have
        // brought up the warning and sent nothing.
        EXPECT_EQ(channel.sent.size(), 2u);
        EXPECT_EQ(Field(*dlg, ids::Status), "please wait");
    }
}

TEST_F(PingDialog, OnlyAPingAnswerFromTheAskedDeviceEndsTheWait)
{
    const auto dlg = Open();
    ClickStart(*dlg);
    ReplySlot& slot = channel_.replySlot();
    // What the listener would store for other answers is turned away...
    EXPECT_FALSE(slot.Store(ReadyLink(Device)));
    // Right kind, wrong device. Were it accepted, the status would read "9 packets received".
    EXPECT_FALSE(slot.Store(PingCount(OtherDevice, 9)));
    // ...so the ping's own answer is the one shown, not the link test's.
    EXPECT_TRUE(slot.Store(PingCount(Device, 1)));
    // The wording has no singular form, so a count of 1 also reads "packets".
    EXPECT_EQ(StatusOnceShown(*dlg, "1 packets received"), "1 packets received");
}

TEST_F(PingDialog, AnswerShowsTheValuesTheTestStartedWith)
{
    const auto dlg = Open();
    Fill(*dlg, "4", "64", "192.0.2.1");
    ClickStart(*dlg);
    // The fields can still be edited while the test runs. These entries must not end up beside a
    // result that belongs to other values.
    Fill(*dlg, "99", "199", "198.51.100.1");
    EXPECT_TRUE(channel_.replySlot().Store(PingCount(Device, 4)));
    EXPECT_EQ(StatusOnceShown(*dlg, "4 packets received"), "4 packets received");
    // The answer puts back the count, size and target that were sent, so the edits made during the
    // wait are gone.
    EXPECT_EQ(Field(*dlg, ids::PingCount), "4");
    EXPECT_EQ(Field(*dlg, ids::PingSize), "64");
    EXPECT_EQ(Field(*dlg, ids::TargetAddress), "192.0.2.1");
}

// An event filter that counts how often the watched widget is asked to paint itself.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        // Returning false passes the event on. With true the widget would not be painted at all,
        // and the filter would alter what it measures.
        return false;
    }
};

TEST_F(PingDialog, PleaseWaitIsOnScreenBeforeTheRequestLeaves)
{
    CapturingChannel channel{Local};
    const auto dlg = Open(channel);
    // A window that is not yet exposed gets no paint events, so the count would stay at zero
    // whatever the dialog does.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    QLineEdit* status = Edit(*dlg, ids::Status);
    PaintCounter counter;
    status->installEventFilter(&counter);
    QCoreApplication::processEvents();  // whatever painting showing it asked for is done

    QString statusAtSend;
    // Starts at -1 so that a send that never takes place fails the check below too.
    int paintsAtSend = -1;
    // Looks at the field while the request is being sent. Afterwards it would be too late:
    // painting could have happened once the click was over, and the count would not show it.
    channel.onSend = [&] {
        statusAtSend = status->text();
        paintsAtSend = counter.paints;
    };
    // Drops the paints caused by showing the window, so what is counted comes from the click.
    counter.paints = 0;
    ClickStart(*dlg);
    EXPECT_EQ(statusAtSend, "please wait");
    EXPECT_GT(paintsAtSend, 0);  // painted, not merely scheduled
}

TEST_F(PingDialog, EveryWayOutEndsTheWait)
{
    struct Case {
        const char* how;
        std::function<void(PingTestDialog&)> close;
        int result = QDialog::Rejected;
    };
    const Case cases[] = {
        {"Close", [](PingTestDialog& d) { QTest::mouseClick(d.controls()[ids::CloseButton], Qt::LeftButton); }},
        {"Escape", [](PingTestDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](PingTestDialog& d) { d.close(); }},
        {"Enter on the focused Close",
         [](PingTestDialog& d) {
             // The focus has to be moved first, because Enter elsewhere in the dialog presses
             // Start.
             d.controls()[ids::CloseButton]->setFocus();
             QTest::keyClick(d.controls()[ids::CloseButton], Qt::Key_Return);
         }},
        // An ending like any other: it starts no second test.
        {"accept()", [](PingTestDialog& d) { d.accept(); }, QDialog::Accepted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        CapturingChannel channel(Local);
        auto dlg = std::make_unique<PingTestDialog>(channel);
        dlg->deviceAddress = 0xC0000201;  // 192.0.2.1
        dlg->deviceMac = Device;
        // Connected before the dialog opens and kept until after it has closed, so the count below
        // covers the dialog's whole life.
        QSignalSpy finished(dlg.get(), &QDialog::finished);
        dlg->open();
        ClickStart(*dlg);
        // A request went out, so the slot is waiting for this device. Each way out is thus tried
        // with a test running.
        ASSERT_EQ(channel.sent.size(), 1u);

        c.close(*dlg);
        ASSERT_EQ(finished.count(), 1);
        // The one argument of finished is the result code; it tells accept() from the other
        // endings.
        EXPECT_EQ(finished.at(0).at(0).toInt(), c.result);
        EXPECT_EQ(channel.sent.size(), 1u);
        EXPECT_TRUE(TakeBoxes().empty());
        // The slot no longer waits for this device: a late answer is dropped.
        EXPECT_FALSE(channel.replySlot().Store(PingMessage(Device, "late")));
        EXPECT_EQ(Field(*dlg, ids::Status), "please wait");
    }
}

TEST_F(PingDialog, ClosingIdleLeavesTheSlotAlone)
{
    // Someone else's wait (the slot is shared by the window's dialogs) stays armed.
    channel_.replySlot().Arm(ReplyKind::Ping, OtherDevice);
    {
        const auto dlg = Open();
        // No test was started, so this dialog has no wait of its own to end. It is closed here and
        // destroyed at the end of the block, and neither step may touch the slot.
        dlg->close();
    }
    // The answer is accepted, which is possible only if the wait armed above is still in force.
    EXPECT_TRUE(channel_.replySlot().Store(PingCount(OtherDevice, 2)));
}

TEST_F(PingDialog, DestroyedWhileWaitingLetsTheSlotGo)
{
    {
        const auto dlg = Open();
        // The dialog is not closed after this. The end of the block destroys it in the middle of
        // its wait, so its destruction alone has to release the slot.
        ClickStart(*dlg);
    }
    // The channel belongs to the fixture and is still there. A refusal shows that the slot no
    // longer waits for a dialog that does not exist.
    EXPECT_FALSE(channel_.replySlot().Store(PingMessage(Device, "late")));
}

TEST_F(PingDialog, EnterInAFieldStartsTheTest)
{
    for (int id : {ids::PingCount, ids::PingSize, ids::TargetAddress}) {
        SCOPED_TRACE(id);
        CapturingChannel channel(Local);
        const auto dlg = Open(channel);
        dlg->activateWindow();
        // The checks of the application's focus widget need an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        // Close had the focus a moment ago: Enter in a field still starts.
        dlg->controls()[ids::CloseButton]->setFocus();
        Edit(*dlg, id)->setFocus();
        // If the field did not get the focus, the key presses below would test something else, so
        // the test stops here.
        ASSERT_EQ(QApplication::focusWidget(), Edit(*dlg, id));
        QTest::keyClick(Edit(*dlg, id), Qt::Key_Return);
        EXPECT_EQ(channel.sent.size(), 1u);
        EXPECT_TRUE(dlg->isVisible());
        // The keypad's Enter is a different key in Qt from Return, so it is tried separately. The
        // first test is still running, so the warning is the sign that this key reached Start as
        // well.
        QTest::keyClick(Edit(*dlg, id), Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(TakeBoxes(), std::vector<std::string>{StillRunning});
    }
}

}  // namespace
}  // namespace vantor::dialogs
