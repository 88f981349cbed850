// SPDX-License-Identifier: Apache-2.0
// A local socket on Windows is a named pipe: the process at its other end is
// the running window, which may then bring itself forward.
#include "foreground.h"

#include <windows.h>

namespace vantor {

void LetServerTakeForeground(qintptr pipe)
{
    ULONG server = 0;
    if (pipe == -1 || !::GetNamedPipeServerProcessId(reinterpret_cast<HANDLE>(pipe), &server)) return;
    ::AllowSetForegroundWindow(server);
}

}  // namespace vantor
