// SPDX-License-Identifier: Apache-2.0
// When each reply leaves, and which replies are lost on the way.
#pragma once

#include <QRandomGenerator>
#include <optional>

#include "sim_device.h"

namespace vantor::sim {

struct TimingSettings {
    std::uint32_t delayMs = 0;
    std::uint32_t jitterMs = 0;  // added to the delay: 0..jitterMs, evenly spread
    double lossPercent = 0;      // 0..100
};

// The same seed and the same sequence of calls give the same delays and the
// same losses, so a lossy run can be repeated.
class ReplyTiming {
public:
    ReplyTiming(TimingSettings settings, quint64 seed);

    // Milliseconds from the request to this device's reply; absent when the
    // reply is to be lost.
    std::optional<std::uint32_t> DelayFor(const SimDevice& device);

private:
    TimingSettings settings_;
    QRandomGenerator rng_;
};

}  // namespace vantor::sim
