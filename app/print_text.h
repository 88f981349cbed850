// SPDX-License-Identifier: Apache-2.0
// The window's answer to --version and --help, given where the user asked:
// standard output, which on Windows a program with a window lacks when typed
// in a console (the console it was typed in is then attached, or the text
// shown in a message box where there is none).
#pragma once

namespace vantor {

// `text` is UTF-8 and ends with a line end.
void PrintText(const char* text);

}  // namespace vantor
