// SPDX-License-Identifier: Apache-2.0
// The order in which a reader takes in a dialog: top to bottom, left to
// right, a group's controls together before whatever lies below or beside
// the group.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "ui/dialog_template.h"

namespace vantor::ui {

// For each control, the index of the innermost group frame its top left
// corner lies inside, if any.
std::vector<std::optional<std::size_t>> FramesOf(std::span<const ControlTemplate> controls);

// Every control's index into `controls`, in reading order. Controls whose
// tops lie within half a line of each other share a row and are read left
// to right. A control whose top left corner lies inside a group frame is
// read with that frame's other controls, where the frame stands.
std::vector<std::size_t> ReadingOrder(std::span<const ControlTemplate> controls);

}  // namespace vantor::ui
