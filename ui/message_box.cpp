// SPDX-License-Identifier: Apache-2.0
#include "ui/message_box.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QMutex>
#include <QMutexLocker>
#include <QPushButton>
#include <QThread>
#include <algorithm>
#include <deque>
#include <optional>
#include <utility>

namespace vantor::ui {

namespace {

// Turns a request into an answer, from the seam if it has one, otherwise from a modal QMessageBox.
// Show fills in the caption and moves the call to the application's thread, RunBox asks
// AnswerFromSeam first, and only an unanswered request reaches CreateBox and exec. The seam's
// queue, hook and record are shared by the whole process and may be reached from several threads,
// so its mutex is held for each access to them. Answers must be queued or a hook set before the
// Show they are meant for.
struct Seam {
    QMutex mutex;
    std::deque<MessageBox::Answer> queued;
    MessageBox::AnswerHook hook;
    std::vector<MessageBox::Request> recorded;
};

Seam& TheSeam()
{
    static Seam seam;
    return seam;
}

QMessageBox::Icon ToQt(MessageBox::Icon icon)
{
    switch (icon) {
    case MessageBox::Icon::None:
        return QMessageBox::NoIcon;
    case MessageBox::Icon::Information:
        return QMessageBox::Information;
    case MessageBox::Icon::Warning:
        return QMessageBox::Warning;
    case MessageBox::Icon::Error:
        return QMessageBox::Critical;
    case MessageBox::Icon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Answered by the seam when it holds an answer or a hook.
std::optional<MessageBox::Answer> AnswerFromSeam(const MessageBox::Request& request)
{
    Seam& seam = TheSeam();
    MessageBox::AnswerHook hook;
    {
        QMutexLocker lock(&seam.mutex);
        // A queued answer is used up by one box and leaves the hook uncalled: with No queued and a
        // hook returning Yes, the first box gets No and the second Yes.
        if (!seam.queued.empty()) {
            const MessageBox::Answer answer = seam.queued.front();
            seam.queued.pop_front();
            seam.recorded.push_back(request);
            return answer;
        }
        if (!seam.hook) return std::nullopt;
        seam.recorded.push_back(request);
        hook = seam.hook;
    }
    // Outside the lock, so the hook may show or queue boxes itself.
    return hook(request);
}

MessageBox::Answer RunBox(const MessageBox::Request& request)
{
    if (const auto answer = AnswerFromSeam(request)) return *answer;
    const std::unique_ptr<QMessageBox> box = MessageBox::CreateBox(request);
    const int result = box->exec();
    // With a single button the result of exec does not matter: closing the box also counts as Ok.
    if (request.buttons == MessageBox::Buttons::Ok) return MessageBox::Answer::Ok;
    // Anything but Yes becomes No, so dismissing the box never counts as consent.
    return result == QMessageBox::Yes ? MessageBox::Answer::Yes : MessageBox::Answer::No;
}

}  // namespace

MessageBox::Answer MessageBox::Show(QWidget* owner, const QString& text, const QString& caption, Icon icon,
                                    Buttons buttons)
{
    Request request{text, caption.isEmpty() ? ApplicationName() : caption, icon, buttons, owner};
    QCoreApplication* app = QCoreApplication::instance();
    // On the application's own thread the call must be direct, since a blocking queued call to the
    // current thread would deadlock.
    if (app == nullptr || QThread::currentThread() == app->thread()) return RunBox(request);

    // Widgets live on the user-interface thread only.
    request.owner = nullptr;
    // Stays the result if the call cannot be delivered, so a failed question reads as No.
    Answer answer = buttons == Buttons::Ok ? Answer::Ok : Answer::No;
    // Capturing the request by reference works because this thread blocks until the lambda has
    // returned.
    QMetaObject::invokeMethod(
        app, [&request] { return RunBox(request); }, Qt::BlockingQueuedConnection, &answer);
    return answer;
}

QString MessageBox::ApplicationNameOf(const QString& executablePath)
{
    // Either separator, so a Windows path reads the same on every system.
    const qsizetype slash = std::max(executablePath.lastIndexOf(u'/'), executablePath.lastIndexOf(u'\\'));
    // With no separator the index is -1, so the whole string is kept.
    QString name = executablePath.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last extension goes, and a leading dot is no extension: "/opt/tool.v2.exe" gives
    // "tool.v2", ".tool" stays.
    if (dot > 0) name.truncate(dot);
    return name;
}

QString MessageBox::ProductName()
{
    return QStringLiteral("Vantor");
}

QString MessageBox::ApplicationName()
{
    if (QCoreApplication::instance() != nullptr) {
        const QString name = ApplicationNameOf(QCoreApplication::applicationFilePath());
        if (!name.isEmpty()) return name;
    }
    return QCoreApplication::applicationName();
}

QString MessageBox::PlatformDefaultCaption()
{
    return QCoreApplication::translate("MessageBox", "Error");
}

QString MessageBox::DisplayText(const QString& text)
{
    QString shown = text;
    // Pairs go first; otherwise the next step would turn each "\r\n" into two line breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

std::unique_ptr<QMessageBox> MessageBox::CreateBox(const Request& request)
{
    auto box = std::make_unique<QMessageBox>(request.owner);
    box->setIcon(ToQt(request.icon));
    box->setWindowTitle(request.caption);
    // Plain text: a message is shown as written, markup characters and all.
    box->setTextFormat(Qt::PlainText);
    box->setText(DisplayText(request.text));
    if (request.buttons != Buttons::Ok) {
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->setDefaultButton(request.buttons == Buttons::YesNo ? QMessageBox::Yes : QMessageBox::No);
    } else {
        box->setStandardButtons(QMessageBox::Ok);
        box->setDefaultButton(QMessageBox::Ok);
    }
    return box;
}

void MessageBox::SetNextAnswer(Answer answer)
{
    Seam& seam = TheSeam();
    QMutexLocker lock(&seam.mutex);
    seam.queued.push_back(answer);
}

void MessageBox::SetAnswerHook(AnswerHook hook)
{
    Seam& seam = TheSeam();
    QMutexLocker lock(&seam.mutex);
    seam.hook = std::move(hook);
}

std::vector<MessageBox::Request> MessageBox::TakeRecorded()
{
    Seam& seam = TheSeam();
    QMutexLocker lock(&seam.mutex);
    // Hands over the record and leaves it empty, so a second call returns only later requests.
    return std::exchange(seam.recorded, {});
}

void MessageBox::AnswerEveryBoxWith(Answer answer)
{
    // Clears first, as an answer still queued would win over the hook. Both calls lock the
    // non-recursive mutex themselves, so it must not be held here.
    ResetSeam();
    SetAnswerHook([answer](const Request&) { return answer; });
}

void MessageBox::ResetSeam()
{
    Seam& seam = TheSeam();
    QMutexLocker lock(&seam.mutex);
    seam.queued.clear();
    seam.hook = nullptr;
    seam.recorded.clear();
}

}  // namespace vantor::ui
