// SPDX-License-Identifier: Apache-2.0
// A mark the system shows while a Vantor program runs, so that an installer
// can refuse to replace the programs' files under them: Windows keeps a
// running program's files locked, and a silent install would skip them and
// leave the old program behind a new version number.
#pragma once

namespace vantor {

// Held from construction to destruction; one per program, in main().
// Where no installer asks (everywhere but Windows) it does nothing.
class RunningMark {
public:
    RunningMark();
    ~RunningMark();
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

private:
    void* handle_ = nullptr;
};

}  // namespace vantor
