// SPDX-License-Identifier: Apache-2.0
// The end of the road after a failure the program cannot go on from, once
// the user has been told: the process ends at once with a code that tells a
// script it failed.
#pragma once

namespace vantor::ui {

inline constexpr int FatalExitCode = 1;

[[noreturn]] void EndAfterFatalFailure();

}  // namespace vantor::ui
