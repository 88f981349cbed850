// SPDX-License-Identifier: Apache-2.0
// Ctrl-C and Ctrl-Break on a Windows console. The system calls the handler on
// a thread of its own; it hands the stop to the event loop's thread and tells
// the system the event is dealt with, so the program is not ended mid-line.
#include "interrupt.h"

#include <QCoreApplication>
#include <QObject>
#include <mutex>

#include <windows.h>

namespace vantor::cli {
namespace {

// The guard living now; the handler may run while it goes away.
std::mutex g_mutex;
InterruptGuard* g_guard = nullptr;
QObject* g_context = nullptr;

}  // namespace

struct InterruptGuard::Catcher {
    QObject context;  // lives on the event loop's thread; what the stop is queued to
    static BOOL WINAPI Handle(DWORD event);
    static void Stop(InterruptGuard* guard);
};

void InterruptGuard::Catcher::Stop(InterruptGuard* guard)
{
    guard->interrupted_ = true;
    // Ends every event loop running now, and any started after: the command
    // is finishing.
    QCoreApplication::exit(0);
}

BOOL WINAPI InterruptGuard::Catcher::Handle(DWORD event)
{
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    std::lock_guard lock(g_mutex);
    if (g_guard == nullptr) return FALSE;
    InterruptGuard* guard = g_guard;
    QMetaObject::invokeMethod(g_context, [guard] { Stop(guard); }, Qt::QueuedConnection);
    return TRUE;
}

InterruptGuard::InterruptGuard() : catcher_(std::make_unique<Catcher>())
{
    {
        std::lock_guard lock(g_mutex);
        g_guard = this;
        g_context = &catcher_->context;
    }
    ::SetConsoleCtrlHandler(&Catcher::Handle, TRUE);
}

InterruptGuard::~InterruptGuard()
{
    ::SetConsoleCtrlHandler(&Catcher::Handle, FALSE);
    std::lock_guard lock(g_mutex);
    g_guard = nullptr;
    g_context = nullptr;
}

}  // namespace vantor::cli
