// SPDX-License-Identifier: Apache-2.0
// Where set-ip gets the device password from: the terminal with echo off, or
// one line of standard input. Never the command line, where other users of
// the machine and the shell history would see it.
#pragma once

#include <istream>
#include <optional>
#include <string>

namespace vantor::cli {

struct PromptAnswer {
    enum class Kind {
        Typed,
        Cancelled,   // the input ended (Ctrl-D) before a line was typed
        NoTerminal,  // nowhere to ask
    };
    Kind kind = Kind::NoTerminal;
    std::string text;
};

class PasswordPrompt {
public:
    virtual ~PasswordPrompt() = default;
    virtual PromptAnswer Ask(const std::string& prompt) = 0;
};

// Asks on the controlling terminal (/dev/tty), so it works whatever standard
// input and output are connected to. Echo is off while the password is typed
// and is put back even when the program is interrupted meanwhile.
class TerminalPrompt final : public PasswordPrompt {
public:
    PromptAnswer Ask(const std::string& prompt) override;
};

// One line, without its line end ("\n" or "\r\n"); absent when the input
// ends before anything could be read.
std::optional<std::string> ReadPasswordLine(std::istream& in);

// Overwrites a secret before its memory is given back.
void Wipe(std::string& secret);

}  // namespace vantor::cli
