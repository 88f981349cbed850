// SPDX-License-Identifier: Apache-2.0
#include "protocol/secret_compare.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

TEST(SecretsEqual, ExactTextsOnly)
{
    struct Case {
        const char* typed;
        const char* expected;
        bool equal;
    } cases[] = {
        {"secret", "secret", true}, {"", "", true},           {"Secret", "secret", false},
        {"secre", "secret", false},  {"secrets", "secret", false}, {"", "x", false},
        {"x", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(SecretsEqual(c.typed, c.expected), c.equal) << c.typed << "/" << c.expected;
    // A prefix padded with NULs is still another text.
    EXPECT_FALSE(SecretsEqual(std::string_view("ab\0", 3), "ab"));
}

}  // namespace
}  // namespace vantor
