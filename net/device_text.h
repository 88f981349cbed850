// SPDX-License-Identifier: Apache-2.0
// A text a device sent, as a person is shown it: UTF-8 with invalid bytes
// replaced. The window's list and dialogs and the CLI all read device bytes
// through this one door.
#pragma once

#include <QString>
#include <string_view>

namespace vantor {

inline QString DeviceText(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace vantor
