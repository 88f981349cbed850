// SPDX-License-Identifier: Apache-2.0
// A dialog's controls as a screen reader walks them: in reading order. Qt
// lists a widget's children in their stacking order, and the layout stacks
// a template's controls so that the earlier lies on top, which leaves them
// listed bottom-up, in the reverse of the template.
#pragma once

#include <vector>

class QDialog;
class QWidget;

namespace vantor::ui {

// The dialog offers its controls to assistive technology in the order
// SetAccessibleChildOrder gives; any other child follows them as Qt lists
// it. Called before anything about the dialog can reach a screen reader
// (its title does), as the answer Qt gives first is the one it keeps.
void OrderAccessibleChildren(QDialog& dialog);
void SetAccessibleChildOrder(const std::vector<QWidget*>& order);

}  // namespace vantor::ui
