// SPDX-License-Identifier: Apache-2.0
#include "interrupt.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <utility>

#include <sys/socket.h>
#include <unistd.h>

namespace vantor::cli {
namespace {

// A signal handler may only write to a descriptor; the event loop reads the
// other end and acts outside the handler.
int g_wake[2] = {-1, -1};

extern "C" void OnInterrupt(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_wake[0], &byte, 1);
}

}  // namespace

struct InterruptGuard::Catcher {
    std::unique_ptr<QSocketNotifier> notifier;
    struct sigaction previousInt {};
    struct sigaction previousTerm {};
};

InterruptGuard::InterruptGuard()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_wake) != 0) return;
    catcher_ = std::make_unique<Catcher>();
    catcher_->notifier = std::make_unique<QSocketNotifier>(g_wake[1], QSocketNotifier::Read);
    QSocketNotifier* notifier = catcher_->notifier.get();
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [this] {
        char byte = 0;
        while (::read(g_wake[1], &byte, 1) > 0) {
        }
        interrupted_ = true;
        // Ends every event loop running now, and any started after: the
        // command is finishing.
        QCoreApplication::exit(0);
    });
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (auto [sig, previous] :
         {std::pair{SIGINT, &catcher_->previousInt}, std::pair{SIGTERM, &catcher_->previousTerm}}) {
        ::sigaction(sig, nullptr, previous);
        // A signal the caller ignores (nohup, a background job) stays ignored.
        if (previous->sa_handler != SIG_IGN) ::sigaction(sig, &action, nullptr);
    }
}

InterruptGuard::~InterruptGuard()
{
    if (!catcher_) return;
    ::sigaction(SIGINT, &catcher_->previousInt, nullptr);
    ::sigaction(SIGTERM, &catcher_->previousTerm, nullptr);
    catcher_.reset();
    ::close(g_wake[0]);
    ::close(g_wake[1]);
    g_wake[0] = g_wake[1] = -1;
}

}  // namespace vantor::cli
