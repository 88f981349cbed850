// SPDX-License-Identifier: Apache-2.0
// Template 258: the password prompt. The field comes first, so it has the
// focus when the prompt opens.
#pragma once

#include "ui/dialog_template.h"
#include "ui/icons.h"

namespace vantor::ui::templates {

namespace password_dialog {
// Lays out a small modal prompt with one masked field and two buttons as constant data.
// PasswordDialog's constructor hands the template to its base class, and its methods then reach
// the field through the id declared here.
inline constexpr int OkButton = 1;
inline constexpr int CancelButton = 2;
// Must stay on an Edit control, because PasswordDialog fetches this id as a QLineEdit to read it
// and to wipe it.
inline constexpr int Password = 1038;
}  // namespace password_dialog

// The labels carry no id, since no code addresses them. Initializers must keep the members'
// declared order, so a new one cannot go just anywhere.
inline constexpr ControlTemplate PasswordDialogControls[] = {
    {.id = password_dialog::Password, .name = "password", .kind = ControlKind::Edit, .rect = {51, 23, 54, 12}, .style = style::Password},
    {.id = password_dialog::OkButton, .name = "okButton",
     .kind = ControlKind::IconButton,
     .text = QT_TRANSLATE_NOOP("PasswordDialogTemplate", "OK"),
     .rect = {7, 45, 50, 14},
     .style = style::DefaultButton,
     .icon = icon_id::Ok},
    {.id = password_dialog::CancelButton, .name = "cancelButton",
     .kind = ControlKind::IconButton,
     .text = QT_TRANSLATE_NOOP("PasswordDialogTemplate", "Cancel"),
     .rect = {83, 45, 50, 14},
     .icon = icon_id::Cancel},
    {.kind = ControlKind::Label,
     .text = QT_TRANSLATE_NOOP("PasswordDialogTemplate", "Password"),
     .rect = {7, 24, 39, 8}},
    {.kind = ControlKind::Label,
     .text = QT_TRANSLATE_NOOP("PasswordDialogTemplate", "Please enter password to continue."),
     .rect = {7, 4, 156, 9}},
};

// Shares its name with the dialog class in vantor::dialogs, so that class must qualify it.
inline constexpr DialogTemplate PasswordDialog{
    .id = 258,
    .context = "PasswordDialogTemplate",
    .caption = QT_TRANSLATE_NOOP("PasswordDialogTemplate", "Enter password"),
    .cx = 170,
    .cy = 68,
    .fontFamily = "Arial",
    .fontPointSize = 9,
    .controls = PasswordDialogControls,
};

}  // namespace vantor::ui::templates
