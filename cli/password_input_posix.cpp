// SPDX-License-Identifier: Apache-2.0
// The terminal prompt where there is a /dev/tty.
#include "password_input.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace vantor::cli {
namespace {

// What a signal handler needs to give the terminal its echo back.
int g_ttyFd = -1;
termios g_savedTty{};
volatile std::sig_atomic_t g_echoOff = 0;

constexpr int RestoredSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP};

extern "C" void RestoreTerminalAndReraise(int sig)
{
    if (g_echoOff) tcsetattr(g_ttyFd, TCSANOW, &g_savedTty);
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

}  // namespace

void Wipe(std::string& secret)
{
    if (!secret.empty()) explicit_bzero(secret.data(), secret.size());
    secret.clear();
}

PromptAnswer TerminalPrompt::Ask(const std::string& prompt)
{
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return {};
    termios saved{};
    if (tcgetattr(fd, &saved) != 0) {
        ::close(fd);
        return {};
    }

    struct sigaction restore {};
    restore.sa_handler = RestoreTerminalAndReraise;
    sigemptyset(&restore.sa_mask);
    struct sigaction previous[std::size(RestoredSignals)] {};
    g_ttyFd = fd;
    g_savedTty = saved;
    for (std::size_t i = 0; i < std::size(RestoredSignals); ++i) {
        sigaction(RestoredSignals[i], nullptr, &previous[i]);
        // A signal the caller ignores (nohup, a background job) stays ignored.
        if (previous[i].sa_handler != SIG_IGN) sigaction(RestoredSignals[i], &restore, nullptr);
    }

    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    quiet.c_lflag |= ECHONL;  // the Enter still moves to the next line
    g_echoOff = 1;
    // Echo goes off, and what was typed ahead goes, before the prompt shows:
    // a key pressed once the prompt is there is never thrown away.
    tcsetattr(fd, TCSAFLUSH, &quiet);
    WriteAll(fd, prompt.data(), prompt.size());

    PromptAnswer answer = TakePromptLine([fd]() -> std::optional<char> {
        for (;;) {
            char c = 0;
            const ssize_t n = ::read(fd, &c, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return std::nullopt;
            return c;
        }
    });
    // Without an Enter nothing moved the terminal past the prompt.
    if (answer.kind != PromptAnswer::Kind::Typed) WriteAll(fd, "\n", 1);

    tcsetattr(fd, TCSAFLUSH, &saved);
    g_echoOff = 0;
    for (std::size_t i = 0; i < std::size(RestoredSignals); ++i) sigaction(RestoredSignals[i], &previous[i], nullptr);
    g_ttyFd = -1;
    ::close(fd);
    return answer;
}

bool TerminalPrompt::CanAsk() const
{
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool terminal = ::isatty(fd) == 1;
    ::close(fd);
    return terminal;
}

bool TerminalPrompt::InputIsTerminal() const
{
    return ::isatty(STDIN_FILENO) == 1;
}

}  // namespace vantor::cli
