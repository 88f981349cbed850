// SPDX-License-Identifier: Apache-2.0
#include "dialogs/reply_wait.h"

#include <utility>

namespace vantor::dialogs {

ReplyWait::ReplyWait(DeviceChannel& channel, AnswerHandler onAnswer) : channel_(channel), onAnswer_(std::move(onAnswer))
{
    poll_.setInterval(PollPeriod);
    QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] { Poll(); });
}

ReplyWait::~ReplyWait()
{
    // A dialog that goes while it waits must not leave the slot waiting for it.
    Stop();
}

void ReplyWait::Start(ReplyKind kind, const MacAddress& device, ByteView request, int arrivalInterface)
{
    waiting_ = true;
    channel_.replySlot().Arm(kind, device);
    channel_.SendToDevice(request, arrivalInterface);
    poll_.start();
}

void ReplyWait::Stop()
{
    if (!waiting_) return;
    poll_.stop();
    waiting_ = false;
    channel_.replySlot().Disarm();
}

void ReplyWait::Poll()
{
    ReplySlot& slot = channel_.replySlot();
    if (!slot.IsReady()) return;
    poll_.stop();
    waiting_ = false;
    const auto answer = slot.Read();
    // Answered: a later reply from the device is not for this wait.
    slot.Disarm();
    if (answer) onAnswer_(*answer);
}

}  // namespace vantor::dialogs
