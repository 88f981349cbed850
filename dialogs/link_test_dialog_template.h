// SPDX-License-Identifier: Apache-2.0
// Template 257: the link test with the device's interface report.
#pragma once

#include "ui/dialog_template.h"
#include "ui/icons.h"

namespace vantor::ui::templates {

namespace link_test_dialog {
// Describes, as compile-time data, a dialog that starts a test and shows a short status line above
// a longer, scrolling detail text. The ids tie code to controls: the control array takes its ids
// from here, and the dialog template joins that array with a title, size and font.
inline constexpr int StartButton = 1;
inline constexpr int CloseButton = 2;
inline constexpr int Detail = 1038;
inline constexpr int Status = 1041;
}  // namespace link_test_dialog

// Each rect is x, y, width, height: Close at {141, 120, 50, 17} ends at 191 by 137, inside the 198
// by 144 dialog.
inline constexpr ControlTemplate LinkTestDialogControls[] = {
    {.id = link_test_dialog::StartButton, .name = "startButton",
     .kind = ControlKind::IconButton,
     .text = QT_TRANSLATE_NOOP("LinkTestDialogTemplate", "Start test"),
     .rect = {7, 120, 50, 17},
     .style = style::DefaultButton,
     .icon = icon_id::StartTest},
    {.id = link_test_dialog::CloseButton, .name = "closeButton",
     .kind = ControlKind::IconButton,
     .text = QT_TRANSLATE_NOOP("LinkTestDialogTemplate", "Close"),
     .rect = {141, 120, 50, 17},
     .icon = icon_id::Cancel},
    {.id = link_test_dialog::Detail, .name = "detail",
     .kind = ControlKind::MultiLineEdit,
     .rect = {5, 40, 183, 74},
     .style = style::ReadOnly | style::VerticalScroll},
    {.kind = ControlKind::Label,
     .text = QT_TRANSLATE_NOOP("LinkTestDialogTemplate", "Detail Information"),
     .rect = {5, 30, 62, 8}},
    {.kind = ControlKind::Label, .text = QT_TRANSLATE_NOOP("LinkTestDialogTemplate", "Status"), .rect = {5, 5, 21, 8}},
    {.id = link_test_dialog::Status, .name = "status", .kind = ControlKind::Edit, .rect = {5, 15, 105, 12}, .style = style::ReadOnly},
};

// The context must equal the first argument of each QT_TRANSLATE_NOOP, which only marks a text for
// extraction; under another context its translation is not found.
inline constexpr DialogTemplate LinkTestDialog{
    .id = 257,
    .context = "LinkTestDialogTemplate",
    .caption = QT_TRANSLATE_NOOP("LinkTestDialogTemplate", "Comm connection test"),
    .cx = 198,
    .cy = 144,
    .fontFamily = "Arial",
    .fontPointSize = 9,
    .style = dialog_style::ReadingOrderTabs,
    .controls = LinkTestDialogControls,
};

}  // namespace vantor::ui::templates
