// SPDX-License-Identifier: Apache-2.0
#include "ui/fatal_exit.h"

#include <cstdio>
#include <cstdlib>

namespace vantor::ui {

void EndAfterFatalFailure()
{
    std::fflush(nullptr);
    // Not std::exit: windows and the listener thread are still alive, and
    // tearing down statics under them is how a clean failure turns into a crash.
    std::_Exit(FatalExitCode);
}

}  // namespace vantor::ui
