// SPDX-License-Identifier: Apache-2.0
// Output on Windows: the descriptor's own handle is written with WriteFile,
// so a failure keeps the system's code (a pipe whose reader went away is
// ERROR_NO_DATA or another of readerGone's, which the C library would call
// EINVAL). A console is written in UTF-16, which shows every character
// whatever its code page.
#include "output_stream.h"

#include <QString>

#include <cstdlib>
#include <mutex>

#include <io.h>
#include <windows.h>

namespace vantor::cli {
namespace {

HANDLE HandleOf(int fd)
{
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

bool WriteConsoleText(HANDLE console, const char* data, std::streamsize size, DWORD& error)
{
    const std::wstring text = QString::fromUtf8(data, static_cast<qsizetype>(size)).toStdWString();
    const wchar_t* at = text.data();
    DWORD left = static_cast<DWORD>(text.size());
    while (left > 0) {
        DWORD written = 0;
        if (!::WriteConsoleW(console, at, left, &written, nullptr) || written == 0) {
            error = ::GetLastError();
            return false;
        }
        at += written;
        left -= written;
    }
    return true;
}

// The console whose mode was changed for the escape sequences, and its mode
// before: the mode belongs to the console, which the shell that started the
// program keeps using afterwards.
HANDLE g_changedConsole = INVALID_HANDLE_VALUE;
DWORD g_modeBefore = 0;

void GiveConsoleModeBack()
{
    if (g_changedConsole != INVALID_HANDLE_VALUE) ::SetConsoleMode(g_changedConsole, g_modeBefore);
}

// Whether the console `handle` now takes escape sequences: switched on once
// for the program's run; the classic console host before Windows 10 (and
// one started with legacy mode ticked) refuses.
bool EscapesSwitchedOn(HANDLE handle)
{
    DWORD mode = 0;
    if (!::GetConsoleMode(handle, &mode)) return false;
    if (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) return true;
    static std::mutex changing;
    const std::lock_guard lock(changing);
    if (!::SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) return false;
    if (g_changedConsole == INVALID_HANDLE_VALUE) {
        g_changedConsole = handle;
        g_modeBefore = mode;
        std::atexit(GiveConsoleModeBack);
    }
    return true;
}

}  // namespace

std::streamsize DescriptorBuffer::xsputn(const char* data, std::streamsize size)
{
    if (error_ != 0) return 0;
    const HANDLE handle = HandleOf(fd_);
    if (handle == INVALID_HANDLE_VALUE) {
        error_ = ERROR_INVALID_HANDLE;
        return 0;
    }
    if (IsConsole(handle)) {
        DWORD error = 0;
        if (WriteConsoleText(handle, data, size, error)) return size;
        error_ = static_cast<int>(error != 0 ? error : ERROR_WRITE_FAULT);
        return 0;
    }
    std::streamsize done = 0;
    while (done < size) {
        DWORD written = 0;
        if (!::WriteFile(handle, data + done, static_cast<DWORD>(size - done), &written, nullptr)) {
            const DWORD error = ::GetLastError();
            error_ = static_cast<int>(error != 0 ? error : ERROR_WRITE_FAULT);
            break;
        }
        done += written;
    }
    return done;
}

// A pipe whose reader went away is told in more than one way: "being
// closed" while the reader's end goes, "ended" or "not connected" after
// (Wine says the last of a Unix pipe with no reader).
bool DescriptorBuffer::readerGone() const
{
    return error_ == ERROR_NO_DATA || error_ == ERROR_BROKEN_PIPE || error_ == ERROR_PIPE_NOT_CONNECTED;
}

void HoldClosedStandardDescriptors()
{
    // Nothing to hold: sockets are not descriptors here, and a file opened
    // later takes a missing standard descriptor's number only through the C
    // library, which this program does not open files with.
}

bool IsTerminal(const std::ostream& stream)
{
    const auto* buffer = dynamic_cast<const DescriptorBuffer*>(stream.rdbuf());
    return buffer && IsConsole(HandleOf(buffer->fd()));
}

Redraw RedrawOf(const std::ostream& stream)
{
    if (!IsTerminal(stream)) return Redraw::None;
    const auto* buffer = dynamic_cast<const DescriptorBuffer*>(stream.rdbuf());
    if (TerminalIsDumb() || !EscapesSwitchedOn(HandleOf(buffer->fd()))) return Redraw::CarriageReturn;
    return Redraw::EraseLine;
}

}  // namespace vantor::cli
