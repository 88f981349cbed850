// SPDX-License-Identifier: Apache-2.0
// A password prompt that answers what a test sets, and remembers what it was
// asked: no terminal is needed, and none is touched.
#pragma once

#include <string>
#include <vector>

#include "cli/password_input.h"

namespace vantor::testing {

using cli::PasswordPrompt;
using cli::PromptAnswer;

class FakePrompt final : public PasswordPrompt {
public:
    PromptAnswer Ask(const std::string& prompt) override
    {
        asked.push_back(prompt);
        return answer;
    }
    bool CanAsk() const override { return answer.kind != PromptAnswer::Kind::NoTerminal; }
    bool InputIsTerminal() const override { return inputIsTerminal; }
    bool inputIsTerminal = false;
    PromptAnswer answer{PromptAnswer::Kind::NoTerminal, {}};
    std::vector<std::string> asked;
};

}  // namespace vantor::testing
