// SPDX-License-Identifier: Apache-2.0
// The terminal prompt on Windows: it asks on the console (CONIN$ and
// CONOUT$) with its echo off, and gives the console its mode back also when
// Ctrl+C ends the program meanwhile (the mode outlives the program).
#include "password_input.h"

#include <windows.h>

#include <atomic>

namespace vantor::cli {
namespace {

// What the console control handler needs to give the echo back.
std::atomic<HANDLE> g_console{INVALID_HANDLE_VALUE};
std::atomic<DWORD> g_savedMode{0};

BOOL WINAPI RestoreConsole(DWORD)
{
    const HANDLE console = g_console.load();
    if (console != INVALID_HANDLE_VALUE) ::SetConsoleMode(console, g_savedMode.load());
    return FALSE;  // then whatever handled the event before
}

void WriteAll(HANDLE out, const std::string& text)
{
    const char* data = text.data();
    DWORD left = static_cast<DWORD>(text.size());
    while (left > 0) {
        DWORD written = 0;
        if (!::WriteConsoleA(out, data, left, &written, nullptr) || written == 0) return;
        data += written;
        left -= written;
    }
}

}  // namespace

void Wipe(std::string& secret)
{
    if (!secret.empty()) ::SecureZeroMemory(secret.data(), secret.size());
    secret.clear();
}

PromptAnswer TerminalPrompt::Ask(const std::string& prompt)
{
    const HANDLE in = ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (in == INVALID_HANDLE_VALUE) return {};
    const HANDLE out =
        ::CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD saved = 0;
    if (out == INVALID_HANDLE_VALUE || !::GetConsoleMode(in, &saved)) {
        if (out != INVALID_HANDLE_VALUE) ::CloseHandle(out);
        ::CloseHandle(in);
        return {};
    }

    g_savedMode = saved;
    g_console = in;
    ::SetConsoleCtrlHandler(RestoreConsole, TRUE);
    // Echo goes off, and what was typed ahead goes, before the prompt shows:
    // a key pressed once the prompt is there is never shown or thrown away.
    ::SetConsoleMode(in, (saved & ~static_cast<DWORD>(ENABLE_ECHO_INPUT)) | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT);
    ::FlushConsoleInputBuffer(in);
    WriteAll(out, prompt);

    PromptAnswer answer = TakePromptLine([in]() -> std::optional<char> {
        char c = 0;
        DWORD n = 0;
        if (!::ReadConsoleA(in, &c, 1, &n, nullptr) || n == 0) return std::nullopt;
        return c;
    });

    ::SetConsoleMode(in, saved);
    ::SetConsoleCtrlHandler(RestoreConsole, FALSE);
    g_console = INVALID_HANDLE_VALUE;
    WriteAll(out, "\r\n");  // the Enter, which the echo left out, or a new line after a prompt left
    ::CloseHandle(out);
    ::CloseHandle(in);
    return answer;
}

bool TerminalPrompt::CanAsk() const
{
    const HANDLE in = ::CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (in == INVALID_HANDLE_VALUE) return false;
    DWORD mode = 0;
    const bool console = ::GetConsoleMode(in, &mode) != 0;
    ::CloseHandle(in);
    return console;
}

bool TerminalPrompt::InputIsTerminal() const
{
    DWORD mode = 0;
    return ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &mode) != 0;
}

}  // namespace vantor::cli
