// SPDX-License-Identifier: Apache-2.0
#include "reply_timing.h"

#include "seeded_random.h"

namespace vantor::sim {

// Decides from one seeded stream whether a reply is lost and how late it leaves, so results depend
// on the order of calls.
ReplyTiming::ReplyTiming(TimingSettings settings, quint64 seed)
    : settings_(settings), rng_(SeededGenerator(seed, stream::Timing))
{
}

std::optional<std::uint32_t> ReplyTiming::DelayFor(const SimDevice& device)
{
    // The draw stays below 100, so 100 loses every reply.
    if (settings_.lossPercent > 0 && rng_.bounded(100.0) < settings_.lossPercent) return std::nullopt;
    const std::uint32_t base = device.delayMs.value_or(settings_.delayMs);
    // The bound is exclusive: a jitter of 5 draws from 0 to 5.
    const std::uint32_t jitter = settings_.jitterMs == 0 ? 0 : rng_.bounded(settings_.jitterMs + 1);
    return base + jitter;
}

}  // namespace vantor::sim
