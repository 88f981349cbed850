// SPDX-License-Identifier: Apache-2.0
// A tool dialog's wait for its device's answer: the reply slot is told what
// to wait for just before the request leaves, and is looked into every
// 300 ms until the answer is there or the dialog stops waiting. There is no
// time-out; a device that never answers keeps the wait going until Stop.
#pragma once

#include <QTimer>
#include <chrono>
#include <functional>

#include "net/device_channel.h"
#include "net/reply_slot.h"

namespace vantor::dialogs {

class ReplyWait {
public:
    static constexpr std::chrono::milliseconds PollPeriod{300};
    using AnswerHandler = std::function<void(const SlotAnswer&)>;

    // onAnswer runs on this thread, once per answered Start, after the wait
    // has ended.
    ReplyWait(DeviceChannel& channel, AnswerHandler onAnswer);
    ~ReplyWait();
    ReplyWait(const ReplyWait&) = delete;
    ReplyWait& operator=(const ReplyWait&) = delete;

    bool IsWaiting() const { return waiting_; }

    // Arms the slot for an answer of that kind from that device, sends the
    // request once (whatever the send returns) the way the device's answer
    // came (`arrivalInterface`) and starts looking.
    void Start(ReplyKind kind, const MacAddress& device, ByteView request, int arrivalInterface);
    // Stops looking and lets the slot go; nothing when not waiting.
    void Stop();

private:
    void Poll();

    DeviceChannel& channel_;
    AnswerHandler onAnswer_;
    QTimer poll_;
    bool waiting_ = false;
};

}  // namespace vantor::dialogs
