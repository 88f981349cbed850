// SPDX-License-Identifier: Apache-2.0
#include "system_error_text.h"

#include <QtGlobal>
#include <cstring>

namespace vantor::cli {

QString SystemErrorText(int code)
{
    // Winsock's codes (WSABASEERR, 10000, and up) are the system's own, which
    // the C library does not know.
    if (code >= 10000) return qt_error_string(code);
    return QString::fromLocal8Bit(std::strerror(code));
}

}  // namespace vantor::cli
