// SPDX-License-Identifier: Apache-2.0
// Ctrl-C as a way to finish, not to die: while an InterruptGuard lives,
// SIGINT and SIGTERM end the running event loops, so a command that runs
// until stopped (watch) can end with its output complete and exit code 0.
#pragma once

#include <QSocketNotifier>
#include <csignal>
#include <memory>

namespace vantor::cli {

class InterruptGuard {
public:
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

    bool interrupted() const { return interrupted_; }

private:
    bool interrupted_ = false;
    std::unique_ptr<QSocketNotifier> notifier_;
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

}  // namespace vantor::cli
