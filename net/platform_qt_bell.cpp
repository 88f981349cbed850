// SPDX-License-Identifier: Apache-2.0
// The bell as Qt alone rings it, for systems without a cheaper one of their
// own (Windows, the portable build): an event posted to a small object on
// the owner's thread. Only Qt touches the event, so nothing the ringing
// thread made is read on the other side but the mailbox, under its lock.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include "net/platform.h"

namespace vantor::platform {
namespace {

class Doorbell : public QObject {
public:
    Doorbell(QObject* owner, std::function<void()> answer) : QObject(owner), answer_(std::move(answer)) {}

protected:
    void customEvent(QEvent*) override { answer_(); }

private:
    const std::function<void()> answer_;
};

}  // namespace

struct Bell::State {
    std::unique_ptr<Doorbell> doorbell;
};

Bell::Bell(QObject* owner, std::function<void()> answer)
    : state_(std::make_unique<State>(State{std::make_unique<Doorbell>(owner, std::move(answer))}))
{
}

// Rings still queued when the owner goes are dropped with the doorbell by Qt.
Bell::~Bell() = default;

void Bell::Ring()
{
    QCoreApplication::postEvent(state_->doorbell.get(), new QEvent(QEvent::User));
}

}  // namespace vantor::platform
