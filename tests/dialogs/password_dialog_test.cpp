// SPDX-License-Identifier: Apache-2.0
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "dialogs/password_dialog.h"
#include "dialogs/password_dialog_template.h"
#include "support/prompt_answers.h"

namespace vantor::dialogs {
namespace {

namespace ids = ui::templates::password_dialog;
using testing::PromptAnswers;
using How = PromptAnswers::How;

// exec() blocks until the prompt is closed, so the scripted answer has to be in place before it is
// called. Returns the dialog's result code, Accepted or Rejected.
int RunPrompt(const QString& expected, const PromptAnswers::Answer& answer)
{
    PromptAnswers answers{answer};
    PasswordDialog prompt;
    prompt.expectedPassword = expected;
    return prompt.exec();
}

TEST(PasswordDialog, OkOnlyForExactlyTheReportedPassword)
{
    struct Case {
        const char* why;
        QString expected, typed;
        int result;
    };
    // Joined from pieces so that the NUL becomes a real character inside a five-character text;
    // made from a plain C string it would end after "ab".
    const QString withNul = QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd");
    // The comparison is exact: no trimming, no folding of case, no limit on length. The one
    // exception is a NUL, which ends the text on either side. "ab", NUL, "cd" therefore equals a
    // typed "ab", but not "abcd".
    const Case cases[] = {
        {"the same text", "Secret-42", "Secret-42", QDialog::Accepted},
        {"one letter in the other case", "Secret-42", "secret-42", QDialog::Rejected},
        {"a trailing blank is not trimmed", "Secret-42", "Secret-42 ", QDialog::Rejected},
        {"a leading blank is not trimmed", "Secret-42", " Secret-42", QDialog::Rejected},
        {"only the beginning", "Secret-42", "Secret-4", QDialog::Rejected},
        {"one character more", "Secret-42", "Secret-421", QDialog::Rejected},
        {"nothing typed", "Secret-42", "", QDialog::Rejected},
        {"an empty password, nothing typed", "", "", QDialog::Accepted},
        {"an empty password, one character typed", "", "x", QDialog::Rejected},
        {"the device's password counts up to its NUL", withNul, "ab", QDialog::Accepted},
        {"what follows the NUL cannot be typed in", withNul, "abcd", QDialog::Rejected},
        {"nor does the typed text count past a NUL", "ab", withNul, QDialog::Accepted},
        {"letters beyond ASCII, exactly", QStringLiteral("pässwörd€"), QStringLiteral("pässwörd€"),
         QDialog::Accepted},
        {"letters beyond ASCII, one replaced", QStringLiteral("pässwörd€"), QStringLiteral("passwörd€"),
         QDialog::Rejected},
        {"no length limit", QString(300, u'k'), QString(300, u'k'), QDialog::Accepted},
        {"no length limit, last character differs", QString(300, u'k'), QString(299, u'k') + u'j',
         QDialog::Rejected},
    };
    for (const auto& c : cases) {
        // Clicking OK and pressing Enter must lead to the same check, so every case is run both
        // ways.
        for (How how : {How::ClickOk, How::Enter}) {
            SCOPED_TRACE(::testing::Message() << c.why << (how == How::Enter ? ", Enter" : ", OK clicked"));
            EXPECT_EQ(RunPrompt(c.expected, {c.typed, how}), c.result);
        }
    }
}

TEST(PasswordDialog, EveryOtherWayOutIsCancelEvenWithTheRightPassword)
{
    for (How how : {How::ClickCancel, How::Escape, How::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(how));
        // The typed text is right on purpose: only the way out can be the cause of the rejection.
        EXPECT_EQ(RunPrompt("Secret-42", {"Secret-42", how}), QDialog::Rejected);
    }
}

TEST(PasswordDialog, OpensEmptyAndMaskedWithTheFocusInTheField)
{
    PromptAnswers answers{{"Secret-42", How::ClickOk}};
    PasswordDialog prompt;
    prompt.expectedPassword = "Secret-42";
    EXPECT_EQ(prompt.exec(), QDialog::Accepted);
    // One prompt was shown, so there is one record. It holds the state the field was in before the
    // answer was typed, otherwise fieldEmpty could not be true here.
    ASSERT_EQ(answers.seen().size(), 1u);
    EXPECT_TRUE(answers.seen()[0].fieldEmpty);
    EXPECT_TRUE(answers.seen()[0].masked);
    EXPECT_TRUE(answers.seen()[0].focused);
}

TEST(PasswordDialog, TheFieldIsEmptiedWhateverTheOutcome)
{
    for (How how : {How::ClickOk, How::Enter, How::ClickCancel, How::Escape, How::CloseBox}) {
        // A right and a wrong entry are both tried, since accepting and refusing may take
        // different paths through the dialog.
        for (const char* typed : {"Secret-42", "wrong"}) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(how) << " " << typed);
            PromptAnswers answers{{typed, how}};
            PasswordDialog prompt;
            prompt.expectedPassword = "Secret-42";
            prompt.exec();
            // The dialog object still exists after exec() returns, and so does its field. The
            // typed password must not stay behind in it.
            EXPECT_TRUE(prompt.controls().get<QLineEdit>(ids::Password)->text().isEmpty());
        }
    }
}

}  // namespace
}  // namespace vantor::dialogs
