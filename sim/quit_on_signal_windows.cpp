// SPDX-License-Identifier: Apache-2.0
// Windows has no SIGTERM for a console program: Ctrl+C, Ctrl+Break and the
// console window being closed come to a handler that the system runs on a
// thread of its own, which may only ask the event loop to end.
#include "quit_on_signal.h"

#include <windows.h>

#include <QCoreApplication>
#include <QMetaObject>

namespace vantor::sim {
namespace {

BOOL WINAPI OnConsoleEvent(DWORD event)
{
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
        if (QCoreApplication* app = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;  // logoff and shutdown: the system's default
    }
}

}  // namespace

void QuitOnSignals(QObject*)
{
    ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

}  // namespace vantor::sim
