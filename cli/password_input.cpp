// SPDX-License-Identifier: Apache-2.0
// What every system shares of reading a password; the prompt itself is in
// password_input_posix.cpp and password_input_windows.cpp.
#include "password_input.h"

namespace vantor::cli {

// Turns raw input into a password, either a line of a stream or the characters a prompt's callback
// gives, and PasswordSource chooses between the two. Prepare fills line_ when standard input is
// not a terminal; Take then hands line_ over, or asks the prompt when there is none. Prepare has
// to come first, since without it Take goes straight to the prompt.
std::optional<std::string> ReadPasswordLine(std::istream& in)
{
    std::string line;
    // An empty line is a password of no characters, not an absent one: getline succeeds on "\n",
    // as it does on a last line without a line end.
    if (!std::getline(in, line) && line.empty()) return std::nullopt;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

PromptAnswer TakePromptLine(const std::function<std::optional<char>()>& next)
{
    std::string line;
    line.reserve(256);  // fewer reallocations leave fewer stray copies behind
    for (;;) {
        const std::optional<char> c = next();
        // Neither end-of-input character is one anyone's password holds.
        if (!c || *c == '\x1a' || *c == '\x04') break;
        if (*c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return {PromptAnswer::Kind::Typed, std::move(line)};
        }
        line.push_back(*c);
    }
    Wipe(line);
    return {PromptAnswer::Kind::Cancelled, {}};
}

PasswordSource::~PasswordSource()
{
    if (line_) Wipe(*line_);
}

std::optional<std::string> PasswordSource::Prepare()
{
    if (fromStdin_ && !prompt_.InputIsTerminal()) {
        line_ = ReadPasswordLine(in_);
        if (!line_) return "--password-stdin: standard input ended before a line with the password";
        return std::nullopt;
    }
    if (!prompt_.CanAsk()) {
        return fromStdin_ ? "--password-stdin: standard input is a terminal, and it cannot be read without echo"
                          : "there is no terminal to ask for the password on; give it as one line of standard "
                            "input with --password-stdin";
    }
    return std::nullopt;
}

PromptAnswer PasswordSource::Take(const std::string& prompt)
{
    if (line_) {
        PromptAnswer answer{PromptAnswer::Kind::Typed, std::move(*line_)};
        // An optional still counts as filled after its value was moved out; the reset sends a
        // second Take to the prompt.
        line_.reset();
        return answer;
    }
    return prompt_.Ask(prompt);
}

}  // namespace vantor::cli
