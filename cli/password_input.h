// SPDX-License-Identifier: Apache-2.0
// Where set-ip gets the device password from: the terminal with echo off, or
// one line of standard input. Never the command line, where other users of
// the machine and the shell history would see it.
#pragma once

#include <functional>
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
    // Whether Ask has a terminal to ask on; looked at before anything is sent.
    virtual bool CanAsk() const = 0;
    // Whether standard input is a terminal, where a password read from it
    // would be echoed unless read as Ask reads.
    virtual bool InputIsTerminal() const = 0;
};

// Asks on the controlling terminal (/dev/tty), so it works whatever standard
// input and output are connected to. Echo is off while the password is typed
// and is put back even when the program is interrupted meanwhile. Only a line
// ended with Enter is an answer: the input ending first (Ctrl-D), even after
// some characters, is leaving the prompt, and the terminal is moved to a new
// line so what is printed next does not follow the prompt.
class TerminalPrompt final : public PasswordPrompt {
public:
    PromptAnswer Ask(const std::string& prompt) override;
    bool CanAsk() const override;
    bool InputIsTerminal() const override;
};

// Where a command's password comes from, settled in two steps so that
// nothing is sent when none can be had: Prepare() before the network starts,
// Take() once the device has answered. Standard input (--password-stdin) is
// read in Prepare; when it is a terminal it is asked for as the prompt does,
// without echo, in Take.
class PasswordSource {
public:
    PasswordSource(bool fromStdin, std::istream& in, PasswordPrompt& prompt)
        : fromStdin_(fromStdin), in_(in), prompt_(prompt)
    {
    }
    ~PasswordSource();
    PasswordSource(const PasswordSource&) = delete;
    PasswordSource& operator=(const PasswordSource&) = delete;

    // Absent when a password can be had; otherwise why not, for the user.
    std::optional<std::string> Prepare();
    // The password: Typed, or Cancelled when the prompt was left, or
    // NoTerminal when the terminal went away since Prepare.
    PromptAnswer Take(const std::string& prompt);

private:
    bool fromStdin_;
    std::istream& in_;
    PasswordPrompt& prompt_;
    std::optional<std::string> line_;  // read from standard input in Prepare
};

// One line, without its line end ("\n" or "\r\n"); absent when the input
// ends before anything could be read.
std::optional<std::string> ReadPasswordLine(std::istream& in);

// What a prompt makes of the keys it reads, one at a time (`next` gives the
// next, or nothing once the input ended): the line once Enter comes, without
// a "\r" before it. The input ending first, or an end of input that comes as
// a character (Ctrl+Z, Ctrl+D, as a Windows console gives them), is leaving
// the prompt, and what was typed is wiped.
PromptAnswer TakePromptLine(const std::function<std::optional<char>()>& next);

// Overwrites a secret before its memory is given back.
void Wipe(std::string& secret);

}  // namespace vantor::cli
