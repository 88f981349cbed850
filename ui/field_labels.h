// SPDX-License-Identifier: Apache-2.0
// Which label names which field in a template: the label that stands on the
// field's line to its left, else the one just above it. A screen reader reads
// that label as the field's name.
#pragma once

#include <span>
#include <utility>
#include <vector>

#include "ui/dialog_template.h"

namespace vantor::ui {

// Pairs of (label index, field index) into the template's controls, one for
// each edit, multi-line edit or combo box that has a label beside or above it.
std::vector<std::pair<std::size_t, std::size_t>> FieldLabels(std::span<const ControlTemplate> controls);

}  // namespace vantor::ui
