// SPDX-License-Identifier: Apache-2.0
#include "ui/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace vantor::ui {
namespace {

using Answer = MessageBox::Answer;
using Buttons = MessageBox::Buttons;
using Icon = MessageBox::Icon;

// The seam's answers, records and hook are reached through static functions and so outlive a test.
// TearDown() also runs after a failed ASSERT, so nothing queued here can answer a box in a later
// test, such as the one that needs a real box.
class MessageBoxTest : public testing::Test {
protected:
    void TearDown() override { MessageBox::ResetSeam(); }
};

// A return followed by a line feed is one break, a lone return is one as well, and line feeds
// stay. The pair has to be taken as a whole: "a\r\n\r\nb" must give two breaks, and turning each
// return into a line feed by itself would give four.
TEST(MessageBoxText, CarriageReturnsBreakTheLine)
{
    struct Case {
        const char* given;
        const char* shown;
    };
    const Case cases[] = {
        {"one line", "one line"},
        {"fail!\ryou must up your interface!", "fail!\nyou must up your interface!"},
        {"failed!\r\nNo network adapters", "failed!\nNo network adapters"},
        {"mismatch.\r\rDo you", "mismatch.\n\nDo you"},  // two in a row: an empty line
        {"a\r\n\r\nb", "a\n\nb"},
        {"a\n\rb", "a\n\nb"},  // a line feed, then a lone return
        {"ends\r", "ends\n"},
        {"a\nb", "a\nb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(MessageBox::DisplayText(c.given), c.shown);
    }
}

// Both kinds of slash end a folder name, whatever the platform running the test. The extension is
// then looked for in the last part alone.
TEST(MessageBoxText, ApplicationNameIsTheExecutablesNameAlone)
{
    struct Case {
        const char* path;
        const char* name;
    };
    const Case cases[] = {
        {"/usr/bin/vantor", "vantor"},
        {"C:\\Program Files\\Vantor\\Vantor.exe", "Vantor"},
        {"/opt/vantor.d/vantor", "vantor"},            // a dot in a folder is no extension
        {"D:\\tools\\vantor.2.10.exe", "vantor.2.10"},  // only the last extension goes
        {"/home/me/.vantor", ".vantor"},              // a leading dot starts the name
        {"vantor.exe", "vantor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(MessageBox::ApplicationNameOf(c.path), c.name);
    }
    // This is the name of the running test program, so renaming it breaks this line and the
    // captions expected below.
    EXPECT_EQ(MessageBox::ApplicationName(), "test_ui");
}

TEST_F(MessageBoxTest, SeamRecordsEachBoxAndAnswersInTurn)
{
    QWidget owner;
    // Answers are used up in the order they were queued: No goes to the first box, Ok to the
    // second.
    MessageBox::SetNextAnswer(Answer::No);
    MessageBox::SetNextAnswer(Answer::Ok);

    EXPECT_EQ(MessageBox::Show(&owner, "Subnet mismatch.\rChange it?", "Warning", Icon::Question, Buttons::YesNo),
              Answer::No);
    EXPECT_EQ(MessageBox::Show(nullptr, "not enough memory"), Answer::Ok);

    const std::vector<MessageBox::Request> boxes = MessageBox::TakeRecorded();
    ASSERT_EQ(boxes.size(), 2u);
    // The record keeps the text as the caller gave it, with its carriage return; the line breaks
    // are converted for display.
    EXPECT_EQ(boxes[0], (MessageBox::Request{"Subnet mismatch.\rChange it?", "Warning", Icon::Question,
                                             Buttons::YesNo, &owner}));
    // No caption given: the application's name, no icon, OK alone, no owner.
    EXPECT_EQ(boxes[1], (MessageBox::Request{"not enough memory", "test_ui", Icon::None, Buttons::Ok, nullptr}));
    // Taking the records also clears them.
    EXPECT_TRUE(MessageBox::TakeRecorded().empty());
}

TEST_F(MessageBoxTest, HookAnswersWhenNothingIsQueued)
{
    std::vector<QString> seen;
    // The hook refers to a local variable, so it must not be called once this test has ended; the
    // fixture's reset comes before another test can ask for a box.
    MessageBox::SetAnswerHook([&seen](const MessageBox::Request& r) {
        seen.push_back(r.text);
        return r.buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
    });
    MessageBox::SetNextAnswer(Answer::No);
    EXPECT_EQ(MessageBox::Show(nullptr, "first", {}, Icon::Question, Buttons::YesNo), Answer::No);
    EXPECT_EQ(MessageBox::Show(nullptr, "second", {}, Icon::Question, Buttons::YesNo), Answer::Yes);
    // The queued answer went first and the hook was not asked about that box, yet both boxes are
    // recorded.
    EXPECT_EQ(seen, std::vector<QString>{"second"});
    EXPECT_EQ(MessageBox::TakeRecorded().size(), 2u);
}

TEST(MessageBoxWidget, ShowsTheTextWithLineBreaksAndTheAskedButtons)
{
    QWidget owner;
    // The box is built but not run, so its properties can be read without a modal loop or a click.
    const auto question = MessageBox::CreateBox(
        {"Subnet mismatch.\rYour PC's IP address is not in the \rsame subnet.\r\rChange it?", "Warning",
         Icon::Question, Buttons::YesNo, &owner});
    EXPECT_EQ(question->text(), "Subnet mismatch.\nYour PC's IP address is not in the \nsame subnet.\n\nChange it?");
    EXPECT_EQ(question->windowTitle(), "Warning");
    EXPECT_EQ(question->icon(), QMessageBox::Question);
    EXPECT_EQ(question->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    // defaultButton() and button() return different pointer types; the cast brings both sides to
    // the same one.
    EXPECT_EQ(static_cast<QAbstractButton*>(question->defaultButton()), question->button(QMessageBox::Yes));
    EXPECT_EQ(question->parentWidget(), &owner);

    // A question whose Yes does harm: Enter must not take it.
    const auto careful = MessageBox::CreateBox({"Give it all the same?", "Address in use", Icon::Warning,
                                                Buttons::YesNoDefaultNo, &owner});
    EXPECT_EQ(careful->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(static_cast<QAbstractButton*>(careful->defaultButton()), careful->button(QMessageBox::No));

    const auto warning =
        MessageBox::CreateBox({"<b>not</b> markup", "test_ui", Icon::Warning, Buttons::Ok, nullptr});
    // As plain text the tags are shown as they are and not read as markup.
    EXPECT_EQ(warning->textFormat(), Qt::PlainText);
    EXPECT_EQ(warning->icon(), QMessageBox::Warning);
    EXPECT_EQ(warning->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(MessageBox::CreateBox({"x", "c", Icon::None, Buttons::Ok, nullptr})->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(MessageBox::CreateBox({"x", "c", Icon::Error, Buttons::Ok, nullptr})->icon(), QMessageBox::Critical);
}

// Without the seam a real modal box runs; the button clicked is the answer.
TEST(MessageBoxWidget, RealBoxReturnsTheButtonClicked)
{
    for (const auto& [button, answer] : {std::pair{QMessageBox::Yes, Answer::Yes}, std::pair{QMessageBox::No, Answer::No}}) {
        QTimer clicker;
        QString shownText;
        // Show() doesn't return until the box is closed, so the click has to come from a timer
        // that fires inside the box's own event loop. A tick that finds no modal message box does
        // nothing, and the next one tries again. The binding is copied by name because a
        // structured binding can't be captured directly in C++17.
        QObject::connect(&clicker, &QTimer::timeout, [&, button = button] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shownText = box->text();
                box->button(button)->click();
            }
        });
        clicker.start(0);
        EXPECT_EQ(MessageBox::Show(nullptr, "a\rb", "Warning", Icon::Question, Buttons::YesNo), answer);
        EXPECT_EQ(shownText, "a\nb");
    }
}

TEST_F(MessageBoxTest, BoxFromAnotherThreadIsShownByTheUserInterfaceThread)
{
    QThread* shownOn = nullptr;
    MessageBox::SetAnswerHook([&shownOn](const MessageBox::Request&) {
        shownOn = QThread::currentThread();
        return Answer::Ok;
    });
    QWidget owner;
    Answer answer = Answer::No;
    QThread* worker = QThread::create([&] { answer = MessageBox::Show(&owner, "Listen reply socket: bind failure."); });
    // The spy is connected before the thread starts, so that a quick finish isn't missed.
    QSignalSpy finished(worker, &QThread::finished);
    worker->start();
    // The wait runs this thread's event loop, which lets it show the box for the worker. Blocking
    // in QThread::wait() instead would leave each thread waiting for the other. The answer is read
    // only after the worker has finished.
    ASSERT_TRUE(finished.wait(10000));
    // QThread::create() leaves ownership with the caller, and a thread must not be deleted while
    // it is running.
    delete worker;

    EXPECT_EQ(shownOn, QApplication::instance()->thread());
    EXPECT_EQ(answer, Answer::Ok);
    const auto boxes = MessageBox::TakeRecorded();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].owner, nullptr) << "a window belongs to its own thread";
}

}  // namespace
}  // namespace vantor::ui
