// SPDX-License-Identifier: Apache-2.0
// The system's words for an error code the network layer kept (errno, or
// on Windows also a Winsock code): each platform has its own file.
#pragma once

#include <QString>

namespace vantor::cli {

QString SystemErrorText(int code);

}  // namespace vantor::cli
