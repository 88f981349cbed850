// SPDX-License-Identifier: Apache-2.0
#include "secret_compare.h"

#include <cstddef>

namespace vantor {

bool SecretsEqual(std::string_view typed, std::string_view expected)
{
    // Every byte of the longer text is looked at, whatever the first
    // difference; only the lengths' inequality is not hidden.
    const std::size_t n = typed.size() > expected.size() ? typed.size() : expected.size();
    unsigned diff = typed.size() == expected.size() ? 0u : 1u;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char a = i < typed.size() ? static_cast<unsigned char>(typed[i]) : 0;
        const unsigned char b = i < expected.size() ? static_cast<unsigned char>(expected[i]) : 0;
        diff |= static_cast<unsigned>(a ^ b);
    }
    return diff == 0;
}

}  // namespace vantor
