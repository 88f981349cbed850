// SPDX-License-Identifier: Apache-2.0
// Ctrl-C as a way to finish, not to die: while an InterruptGuard lives,
// SIGINT and SIGTERM (Ctrl-C and Ctrl-Break on a Windows console) end the
// running event loops, so a command that runs until stopped (watch) can end
// with its output complete and exit code 0. interrupt_posix.cpp and
// interrupt_windows.cpp are the two ways of catching them.
#pragma once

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
    struct Catcher;  // the system's side
    bool interrupted_ = false;
    std::unique_ptr<Catcher> catcher_;
};

}  // namespace vantor::cli
