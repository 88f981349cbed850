// SPDX-License-Identifier: Apache-2.0
#include "cli/password_input.h"

#include <gtest/gtest.h>

#include <string>

namespace vantor::cli {
namespace {

// The keys as a terminal or a console gives them, then the end of input.
PromptAnswer Keys(const std::string& keys)
{
    std::size_t at = 0;
    return TakePromptLine([&]() -> std::optional<char> {
        if (at == keys.size()) return std::nullopt;
        return keys[at++];
    });
}

// Only a line ended with Enter is an answer; every other way out is leaving
// the prompt, whatever was typed, and nothing typed then comes back.
TEST(PromptLine, OnlyALineEndedWithEnterIsAnAnswer)
{
    using Kind = PromptAnswer::Kind;
    const struct {
        const char* why;
        std::string keys;
        Kind kind;
        std::string text;
    } cases[] = {
        {"a password and Enter", "s3cret\n", Kind::Typed, "s3cret"},
        {"Enter alone: an empty password", "\n", Kind::Typed, ""},
        {"a console's CR LF", "s3cret\r\n", Kind::Typed, "s3cret"},
        {"what follows Enter is not read", "pw\nmore", Kind::Typed, "pw"},
        {"the input ends at once", "", Kind::Cancelled, ""},
        {"the input ends after some characters", "s3c", Kind::Cancelled, ""},
        {"Ctrl+Z as a console gives it", "s3c\x1a\n", Kind::Cancelled, ""},
        {"Ctrl+D as a console gives it", "\x04\n", Kind::Cancelled, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const PromptAnswer answer = Keys(c.keys);
        EXPECT_EQ(answer.kind, c.kind);
        EXPECT_EQ(answer.text, c.text);
    }
}

}  // namespace
}  // namespace vantor::cli
