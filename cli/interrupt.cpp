// SPDX-License-Identifier: Apache-2.0
#include "interrupt.h"

#include <QCoreApplication>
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

InterruptGuard::InterruptGuard()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_wake) != 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(g_wake[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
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
    for (auto [sig, previous] : {std::pair{SIGINT, &previousInt_}, std::pair{SIGTERM, &previousTerm_}}) {
        ::sigaction(sig, nullptr, previous);
        // A signal the caller ignores (nohup, a background job) stays ignored.
        if (previous->sa_handler != SIG_IGN) ::sigaction(sig, &action, nullptr);
    }
}

InterruptGuard::~InterruptGuard()
{
    if (!notifier_) return;
    ::sigaction(SIGINT, &previousInt_, nullptr);
    ::sigaction(SIGTERM, &previousTerm_, nullptr);
    notifier_.reset();
    ::close(g_wake[0]);
    ::close(g_wake[1]);
    g_wake[0] = g_wake[1] = -1;
}

}  // namespace vantor::cli
