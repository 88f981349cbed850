// SPDX-License-Identifier: Apache-2.0
// Template 100: the About box.
#pragma once

#include "ui/dialog_template.h"
#include "ui/icons.h"

namespace vantor::ui::templates {

// Describes the About box as constant data: a table of controls, and a template that points to it.
// QT_TRANSLATE_NOOP only marks the texts for extraction; they stay untranslated here.
inline constexpr ControlTemplate AboutDialogControls[] = {
    {.kind = ControlKind::Icon, .rect = {7, 7, 20, 20}, .icon = icon_id::Application},
    {.kind = ControlKind::Label,
     .text = QT_TRANSLATE_NOOP("AboutDialogTemplate", "Vantor Tool  Version %1"),
     .rect = {38, 13, 119, 8}},
    {.id = 1, .name = "okButton",
     .kind = ControlKind::PushButton,
     .text = QT_TRANSLATE_NOOP("AboutDialogTemplate", "OK"),
     .rect = {142, 43, 50, 14},
     .style = style::DefaultButton},
};

// The context must match the one in the QT_TRANSLATE_NOOP marks, or lookups find no translation.
// The size leaves a margin of 7 after OK: 142 + 50 + 7 = 199 across, 43 + 14 + 7 = 64 down.
inline constexpr DialogTemplate AboutDialog{
    .id = 100,
    .context = "AboutDialogTemplate",
    .caption = QT_TRANSLATE_NOOP("AboutDialogTemplate", "About Vantor"),
    .cx = 199,
    .cy = 64,
    .fontFamily = "Arial",
    .fontPointSize = 9,
    .controls = AboutDialogControls,
};

}  // namespace vantor::ui::templates
