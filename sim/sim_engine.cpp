#include "sim_engine.h"

namespace vantor::sim {

SimEngine::SimEngine(Fleet fleet, EngineSettings settings)
    : fleet_(std::move(fleet)), settings_(settings), timing_(settings.timing, settings.seed), malformed_(settings.seed)
{
}

QByteArray SimEngine::Receive(const ReceivedDatagram& received, qint64 nowMs)
{
    const auto decoded = DecodeRequest(received.bytes);
    FleetAnswer answer;
    ReplyTally tally;
    if (const auto* request = std::get_if<DecodedRequest>(&decoded)) {
        answer = fleet_.Answer(*request);
        tally = Schedule(answer.replies, request->sourceMac, nowMs);
    }
    return RequestLogLine(received, decoded, fleet_, answer, tally);
}

ReplyTally SimEngine::Schedule(std::vector<PlannedReply>& replies, const MacAddress& requester, qint64 nowMs)
{
    ReplyTally tally;
    for (PlannedReply& reply : replies) {
        const auto delay = timing_.DelayFor(fleet_.devices()[reply.device]);
        if (!delay) {
            ++tally.lost;
            continue;
        }
        const qint64 due = nowMs + *delay;
        // The broken companions go first, so the PC must get past them to
        // reach the real reply.
        for (Bytes& bad : malformed_.Make(reply.datagram, requester, settings_.malformedPerReply)) {
            queue_.Add(due, std::move(bad));
            ++tally.malformed;
        }
        queue_.Add(due, std::move(reply.datagram));
        ++tally.scheduled;
    }
    return tally;
}

}  // namespace vantor::sim
