// SPDX-License-Identifier: Apache-2.0
#include "print_text.h"

#include <cstdio>

namespace vantor {

void PrintText(const char* text)
{
    std::fputs(text, stdout);
    std::fflush(stdout);
}

}  // namespace vantor
