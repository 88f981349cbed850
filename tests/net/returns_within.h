// SPDX-License-Identifier: Apache-2.0
// Whether a call that may block returns, judged by waiting on it with a
// generous bound rather than by timing it.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "support/wait.h"

namespace vantor::testing {

// Runs `blocking` on a thread of its own, then `meanwhile` on this one, and
// tells whether `blocking` returned within boundMs of that. When it did not,
// `unblock` is called until it does, so that a failing test still ends and
// cleans up.
inline bool ReturnsWithin(int boundMs, const std::function<void()>& blocking, const std::function<void()>& meanwhile,
                          const std::function<void()>& unblock)
{
    std::atomic<bool> returned{false};
    std::thread thread([&] {
        blocking();
        returned = true;
    });
    meanwhile();
    const bool inTime = WaitUntil([&] { return returned.load(); }, boundMs);
    while (!returned) {
        unblock();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    thread.join();
    return inTime;
}

}  // namespace vantor::testing
