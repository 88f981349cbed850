// SPDX-License-Identifier: Apache-2.0
// The emulator without its socket: a received datagram goes in, a log line
// and replies lined up for later come out. Time is handed in, so tests drive
// it with a clock of their own.
#pragma once

#include <QByteArray>
#include <functional>
#include <optional>
#include <vector>

#include "fleet.h"
#include "malformed_replies.h"
#include "reply_queue.h"
#include "reply_timing.h"
#include "request_log.h"

namespace vantor::sim {

struct EngineSettings {
    TimingSettings timing;
    int malformedPerReply = 0;
    quint64 seed = 1;
};

class SimEngine {
public:
    SimEngine(Fleet fleet, EngineSettings settings);

    using Clock = std::function<qint64()>;

    // Decodes one datagram, lines up the replies it calls for and returns
    // its log line. Each reply is due its device's delay after `clock`
    // reads once the fleet has answered: building ten thousand replies
    // takes milliseconds, and real devices each start their delay at once,
    // so counting from arrival would send the first of them late, in one
    // burst no fleet on a wire makes.
    QByteArray Receive(const ReceivedDatagram& received, const Clock& clock);

    std::optional<qint64> NextDue() const { return queue_.NextDue(); }
    std::vector<Bytes> TakeDue(qint64 nowMs) { return queue_.TakeDue(nowMs); }
    void PutBack(std::vector<Bytes> datagrams, qint64 dueMs) { queue_.PutBack(std::move(datagrams), dueMs); }
    std::size_t waiting() const { return queue_.size(); }

    const Fleet& fleet() const { return fleet_; }

private:
    ReplyTally Schedule(std::vector<PlannedReply>& replies, const MacAddress& requester, const Clock& clock);

    Fleet fleet_;
    EngineSettings settings_;
    ReplyTiming timing_;
    MalformedReplyMaker malformed_;
    ReplyQueue queue_;
};

}  // namespace vantor::sim
