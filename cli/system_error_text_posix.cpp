// SPDX-License-Identifier: Apache-2.0
#include "system_error_text.h"

#include <cstring>

namespace vantor::cli {

// Reads strerror's text in the local 8-bit encoding.
QString SystemErrorText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

}  // namespace vantor::cli
