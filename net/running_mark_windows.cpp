// SPDX-License-Identifier: Apache-2.0
// A named mutex in the global namespace, so that an installer run by another
// user or elevated still sees it; packaging/windows/vantor.nsi opens it by
// this name. Every program holds a handle of its own: the mutex lives while
// any of them runs, and is never waited on.
#include "net/running_mark.h"

#include <windows.h>

namespace vantor {

RunningMark::RunningMark() : handle_(CreateMutexW(nullptr, FALSE, L"Global\\Vantor-running")) {}

RunningMark::~RunningMark()
{
    if (handle_ != nullptr) CloseHandle(handle_);
}

}  // namespace vantor
