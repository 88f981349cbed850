// SPDX-License-Identifier: Apache-2.0
// A device's values as a person is shown them. Texts a device sent are UTF-8
// with invalid bytes replaced; addresses are dotted quads and MACs six
// upper-case pairs. The window's list and dialogs and the CLI all make their
// texts through these.
#pragma once

#include <QString>
#include <string_view>

#include "protocol/address_rules.h"

namespace vantor {

inline QString DeviceText(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline QString AddressText(AddressValue address)
{
    return QString::fromStdString(FormatDottedQuad(address));
}

inline QString MacText(const MacAddress& mac)
{
    return QString::fromStdString(FormatMacText(mac));
}

}  // namespace vantor
