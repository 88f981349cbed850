// SPDX-License-Identifier: Apache-2.0
// The terminal prompt on Windows: it asks on the console (CONIN$ and
// CONOUT$) with its echo off, and gives the console its mode back also when
// Ctrl+C ends the program meanwhile (the mode outlives the program). The keys
// are read as UTF-16, whatever the console's code page, and the password is
// compared in UTF-8, as the window and Linux compare it.
#include "password_input.h"

#include <windows.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <optional>
#include <utility>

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

// The console's keys one UTF-8 byte at a time, a character's bytes held
// only in this reader (wiped when it goes), never in a heap copy.
class Utf8Keys {
public:
    explicit Utf8Keys(HANDLE in) : in_(in) {}
    ~Utf8Keys() { ::SecureZeroMemory(bytes_.data(), bytes_.size()); }
    Utf8Keys(const Utf8Keys&) = delete;
    Utf8Keys& operator=(const Utf8Keys&) = delete;

    std::optional<char> Next()
    {
        if (at_ == count_ && !ReadCharacter()) return std::nullopt;
        return bytes_[at_++];
    }

private:
    bool ReadUnit(wchar_t& unit)
    {
        DWORD n = 0;
        return ::ReadConsoleW(in_, &unit, 1, &n, nullptr) && n == 1;
    }

    // One character (two UTF-16 units for one beyond U+FFFF) as UTF-8; a
    // surrogate without its partner becomes U+FFFD, as Windows converts it.
    bool ReadCharacter()
    {
        std::array<wchar_t, 2> units{};
        std::size_t length = 0;
        if (held_) {
            units[length++] = *std::exchange(held_, std::nullopt);
        } else if (!ReadUnit(units[length++])) {
            return false;
        }
        if (IS_HIGH_SURROGATE(units[0])) {
            wchar_t next = 0;
            if (ReadUnit(next)) {
                if (IS_LOW_SURROGATE(next))
                    units[length++] = next;
                else
                    held_ = next;  // a character of its own, read next time
            }
        }
        const int written = ::WideCharToMultiByte(CP_UTF8, 0, units.data(), static_cast<int>(length), bytes_.data(),
                                                  static_cast<int>(bytes_.size()), nullptr, nullptr);
        ::SecureZeroMemory(units.data(), sizeof units);
        if (written <= 0) return false;
        count_ = static_cast<std::size_t>(written);
        at_ = 0;
        return true;
    }

    HANDLE in_;
    std::optional<wchar_t> held_;
    std::array<char, 4> bytes_{};
    std::size_t count_ = 0;
    std::size_t at_ = 0;
};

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

    Utf8Keys keys(in);
    PromptAnswer answer = TakePromptLine([&keys] { return keys.Next(); });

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
