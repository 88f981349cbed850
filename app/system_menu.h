// SPDX-License-Identifier: Apache-2.0
// The window's own system menu (the one under its icon, and Alt+Space), where
// the system lets a program add to it: Windows. Elsewhere the caller offers
// the item another way.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vantor {

// Appends a separator and the item `text` with the command id `command` (a
// multiple of 16, below 0xF000, as the system's own ids are above it) to
// `window`'s system menu; `chosen` runs when the user picks it. False where
// there is no such menu to add to.
bool AddSystemMenuItem(QWidget* window, unsigned command, const QString& text, std::function<void()> chosen);

}  // namespace vantor
