// SPDX-License-Identifier: Apache-2.0
#include "sim_engine.h"

namespace vantor::sim {

// Takes a datagram from bytes to log line: it is decoded, the fleet answers, and each planned
// reply gets its delay, or is lost, and waits in the queue with its malformed companions. Timing
// is drawn in the order of the replies, so changing that order changes what a seed gives.
SimEngine::SimEngine(Fleet fleet, EngineSettings settings)
    : fleet_(std::move(fleet)), settings_(settings), timing_(settings.timing, settings.seed), malformed_(settings.seed)
{
}

QByteArray SimEngine::Receive(const ReceivedDatagram& received, const Clock& clock)
{
    const auto decoded = DecodeRequest(received.bytes);
    // These stay empty for an undecodable datagram, which is logged all the same.
    FleetAnswer answer;
    ReplyTally tally;
    if (const auto* request = std::get_if<DecodedRequest>(&decoded)) {
        answer = fleet_.Answer(*request);
        tally = Schedule(answer.replies, request->sourceMac, clock);
    }
    return RequestLogLine(received, decoded, fleet_, answer, tally);
}

ReplyTally SimEngine::Schedule(std::vector<PlannedReply>& replies, const MacAddress& requester, const Clock& clock)
{
    ReplyTally tally;
    std::vector<ReplyQueue::Entry> lined;
    // Room for the case without losses: 10 replies with 2 companions each make 30 entries.
    lined.reserve(replies.size() * static_cast<std::size_t>(1 + settings_.malformedPerReply));
    for (PlannedReply& reply : replies) {
        const auto delay = timing_.DelayFor(fleet_.devices()[reply.device]);
        if (!delay) {
            ++tally.lost;
            continue;
        }
        // The broken companions go first, so the PC must get past them to
        // reach the real reply.
        for (Bytes& bad : malformed_.Make(reply.datagram, requester, settings_.malformedPerReply)) {
            lined.push_back({*delay, 0, std::move(bad)});
            ++tally.malformed;
        }
        // Moved only now, since the companions are made from the same datagram.
        lined.push_back({*delay, 0, std::move(reply.datagram)});
        ++tally.scheduled;
    }
    queue_.AddAll(clock(), std::move(lined));
    return tally;
}

}  // namespace vantor::sim
