// SPDX-License-Identifier: Apache-2.0
// A program with a window is started from cmd or PowerShell without standard
// handles unless they were redirected (vantor.exe --version > file): a
// redirection is written to as given; otherwise the text goes to the console
// of the shell that started it, and without one (Explorer, a shortcut) into a
// message box. The shell does not wait for such a program, so the text comes
// after its next prompt.
#include "print_text.h"

#include <QString>

#include <string>

#include <windows.h>

namespace vantor {
namespace {

bool WriteAllTo(HANDLE handle, const char* data, DWORD size)
{
    while (size > 0) {
        DWORD written = 0;
        if (!::WriteFile(handle, data, size, &written, nullptr) || written == 0) return false;
        data += written;
        size -= written;
    }
    return true;
}

bool WriteToConsole(HANDLE console, const std::wstring& text)
{
    const wchar_t* at = text.data();
    DWORD left = static_cast<DWORD>(text.size());
    while (left > 0) {
        DWORD written = 0;
        if (!::WriteConsoleW(console, at, left, &written, nullptr) || written == 0) return false;
        at += written;
        left -= written;
    }
    return true;
}

}  // namespace

void PrintText(const char* text)
{
    const QString utf8 = QString::fromUtf8(text);
    const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (out != nullptr && out != INVALID_HANDLE_VALUE) {
        if (::GetConsoleMode(out, &mode)) {
            if (WriteToConsole(out, utf8.toStdWString())) return;
        } else {
            const QByteArray bytes = utf8.toUtf8();
            if (WriteAllTo(out, bytes.constData(), static_cast<DWORD>(bytes.size()))) return;
        }
    }
    if (::AttachConsole(ATTACH_PARENT_PROCESS)) {
        const HANDLE console = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                             nullptr, OPEN_EXISTING, 0, nullptr);
        if (console != INVALID_HANDLE_VALUE) {
            // On a line of its own: the shell's prompt is already there.
            QString shown = utf8;
            shown.replace(QLatin1String("\n"), QLatin1String("\r\n"));
            const bool written = WriteToConsole(console, L"\r\n" + shown.toStdWString());
            ::CloseHandle(console);
            ::FreeConsole();
            if (written) return;
        } else {
            ::FreeConsole();
        }
    }
    ::MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(utf8.utf16()), L"Vantor", MB_OK | MB_ICONINFORMATION);
}

}  // namespace vantor
