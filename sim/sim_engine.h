// The emulator without its socket: a received datagram goes in, a log line
// and replies lined up for later come out. Time is handed in, so tests drive
// it with a clock of their own.
#pragma once

#include <QByteArray>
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

    // Decodes one datagram, lines up the replies it calls for (due at
    // `nowMs` plus each device's delay) and returns its log line.
    QByteArray Receive(const ReceivedDatagram& received, qint64 nowMs);

    std::optional<qint64> NextDue() const { return queue_.NextDue(); }
    std::vector<Bytes> TakeDue(qint64 nowMs) { return queue_.TakeDue(nowMs); }
    void PutBack(std::vector<Bytes> datagrams, qint64 dueMs) { queue_.PutBack(std::move(datagrams), dueMs); }
    std::size_t waiting() const { return queue_.size(); }

    const Fleet& fleet() const { return fleet_; }

private:
    ReplyTally Schedule(std::vector<PlannedReply>& replies, const MacAddress& requester, qint64 nowMs);

    Fleet fleet_;
    EngineSettings settings_;
    ReplyTiming timing_;
    MalformedReplyMaker malformed_;
    ReplyQueue queue_;
};

}  // namespace vantor::sim
