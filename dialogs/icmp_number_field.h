// How the ping dialog's number fields read and show an unsigned number.
//
// Reading is forgiving about blanks and a plus sign but never about anything
// else: only the first 31 characters count; blanks and tabs may stand before
// and after the number; a leading plus is allowed, a minus never; a number
// too large for 32 bits reads as 4294967295; zero reads only when it is
// written with the digit 0 first (so "+0" does not). A field with no digits,
// or with anything after the number but blanks and tabs, cannot be read.
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace vantor::dialogs {

// Characters of a number field that are looked at when it is read.
inline constexpr qsizetype NumberFieldReadLength = 31;

std::optional<std::uint32_t> ReadNumberField(QStringView text);
// Decimal, no leading zeros.
QString ShowNumberField(std::uint32_t value);

}  // namespace vantor::dialogs
