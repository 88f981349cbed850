// SPDX-License-Identifier: Apache-2.0
// Every message box of the program goes through here, so boxes look alike,
// captions default the same way, and a test can answer a box without a modal
// loop.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QMessageBox;
class QWidget;

namespace vantor::ui {

class MessageBox {
public:
    enum class Icon { None, Information, Warning, Error, Question };  // Warning: the exclamation mark
    enum class Buttons { Ok, YesNo, YesNoDefaultNo };  // YesNo: Yes is the default
    enum class Answer { Ok, Yes, No };

    struct Request {
        QString text;     // exactly as given, "\r" and all
        QString caption;  // as shown: the application name when none was given
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        QWidget* owner = nullptr;

        friend bool operator==(const Request&, const Request&) = default;
    };

    // Shows a modal box and returns the button chosen. An empty caption
    // means the application name. The owner is the window the box belongs
    // to; none makes it a window of its own. From a thread other than the
    // user-interface thread the box is shown by that thread (with no owner)
    // while the caller waits; that thread must not be waiting for the caller
    // meanwhile.
    static Answer Show(QWidget* owner, const QString& text, const QString& caption = {}, Icon icon = Icon::None,
                       Buttons buttons = Buttons::Ok);

    // The executable's file name without folder and extension.
    static QString ApplicationName();
    // The product's own name, the same on every system whatever the
    // program file is called.
    static QString ProductName();
    static QString ApplicationNameOf(const QString& executablePath);
    // What a platform box shows when a message names no caption at all,
    // unlike the program's own boxes, which show the application name.
    static QString PlatformDefaultCaption();

    // The text as a box shows it: "\r\n" and a lone "\r" both break the line.
    static QString DisplayText(const QString& text);

    // The box Show would run, not yet shown.
    static std::unique_ptr<QMessageBox> CreateBox(const Request& request);

    // Test seam. While an answer is queued or a hook is set, no box is
    // shown: each is recorded and answered, first from the queue, then by
    // the hook. Recorded requests stay until taken.
    using AnswerHook = std::function<Answer(const Request&)>;
    static void SetNextAnswer(Answer answer);
    static void SetAnswerHook(AnswerHook hook);
    // A fresh seam that answers every box with that answer.
    static void AnswerEveryBoxWith(Answer answer);
    static std::vector<Request> TakeRecorded();
    // Empties the queue and the record and removes the hook.
    static void ResetSeam();
};

}  // namespace vantor::ui
