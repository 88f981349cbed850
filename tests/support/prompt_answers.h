// SPDX-License-Identifier: Apache-2.0
// Answers the password prompts a test's dialog opens, one queued answer per
// prompt, from inside the prompt's own modal run, and notes what each prompt
// looked like when it opened.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <vector>

#include "dialogs/password_dialog.h"
#include "dialogs/password_dialog_template.h"

namespace vantor::testing {

// Keys for plain ASCII, as a user types them; text beyond the keys QTest can
// send (accents, other scripts, a NUL) as an input method would put it.
inline void TypeInto(QLineEdit& field, const QString& text)
{
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
    if (plain) {
        QTest::keyClicks(&field, text);
    } else {
        field.insert(text);
    }
}

class PromptAnswers final : public QObject {
public:
    enum class How { ClickOk, Enter, ClickCancel, Escape, CloseBox };
    struct Answer {
        QString typed;
        How how = How::ClickOk;
    };
    struct Seen {
        bool fieldEmpty = false;
        bool masked = false;
        bool focused = false;  // the field had the focus once the prompt was active
    };

    PromptAnswers(std::initializer_list<Answer> answers = {}) : queued_(answers)
    {
        qApp->installEventFilter(this);
    }
    ~PromptAnswers() override { qApp->removeEventFilter(this); }

    void Queue(Answer answer) { queued_.push_back(std::move(answer)); }
    const std::vector<Seen>& seen() const { return seen_; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* prompt = qobject_cast<dialogs::PasswordDialog*>(watched);
        if (prompt != nullptr && event->type() == QEvent::Show) {
            auto* field = prompt->controls().get<QLineEdit>(ui::templates::password_dialog::Password);
            seen_.push_back({field->text().isEmpty(), field->echoMode() == QLineEdit::Password});
            // Once the prompt's modal run has started.
            QMetaObject::invokeMethod(
                this, [this, p = QPointer(prompt)] { Respond(p); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Respond(QPointer<dialogs::PasswordDialog> prompt)
    {
        if (!prompt) return;
        if (queued_.empty()) {
            ADD_FAILURE() << "a password prompt opened that the test did not expect";
            prompt->reject();
            return;
        }
        const Answer answer = queued_.front();
        queued_.pop_front();
        auto* field = prompt->controls().get<QLineEdit>(ui::templates::password_dialog::Password);
        // Keys go where the focus is, as they would for a user.
        if (QTest::qWaitForWindowActive(prompt) && !seen_.empty()) seen_.back().focused = field->hasFocus();
        if (!prompt) return;
        TypeInto(*field, answer.typed);
        switch (answer.how) {
        case How::ClickOk:
            QTest::mouseClick(prompt->controls()[ui::templates::password_dialog::OkButton], Qt::LeftButton);
            break;
        case How::Enter:
            QTest::keyClick(field, Qt::Key_Return);
            break;
        case How::ClickCancel:
            QTest::mouseClick(prompt->controls()[ui::templates::password_dialog::CancelButton], Qt::LeftButton);
            break;
        case How::Escape:
            QTest::keyClick(field, Qt::Key_Escape);
            break;
        case How::CloseBox:
            prompt->close();
            break;
        }
    }

    std::deque<Answer> queued_;
    std::vector<Seen> seen_;
};

}  // namespace vantor::testing
