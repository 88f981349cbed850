// SPDX-License-Identifier: Apache-2.0
// Posts a window-menu command to the top-level window with the given caption,
// as the window's system menu does when one of its items is chosen, for the
// window test under Wine (tests/windows/gui_lab_test.sh):
//   post_system_command.exe CAPTION COMMAND
// Exit code 0 when posted, 1 when no such window, 2 on wrong arguments.
#include <windows.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    char* end = nullptr;
    const unsigned long command = std::strtoul(argv[2], &end, 0);
    if (end == argv[2] || *end != '\0') return 2;
    const HWND window = ::FindWindowA(nullptr, argv[1]);
    if (window == nullptr) return 1;
    return ::PostMessageA(window, WM_SYSCOMMAND, command, 0) ? 0 : 1;
}
