// SPDX-License-Identifier: Apache-2.0
// Template 248: a device's firmware version, serial number and MAC address.
#pragma once

#include "ui/dialog_template.h"
#include "ui/icons.h"

namespace vantor::ui::templates {

namespace version_dialog {
// Describes the version dialog as compile-time data: ids, a control table that uses them, and the
// template that holds the table. VersionDialog passes the template to its base class and finds the
// three value fields again by these ids.
inline constexpr int CloseButton = 2;
inline constexpr int FirmwareVersion = 1038;
inline constexpr int SerialNumber = 1039;
inline constexpr int MacAddress = 1041;
}  // namespace version_dialog

// Three rows, 20 units apart, pair a label at x 5 with a value at x 90; the widest label ends at
// 79, so a longer text has 11 units to spare. The values are edits with the ReadOnly style, and
// VersionDialog fetches them as QLineEdit, so their kind can't change alone.
inline constexpr ControlTemplate VersionDialogControls[] = {
    {.id = version_dialog::CloseButton, .name = "closeButton",
     .kind = ControlKind::IconButton,
     .text = QT_TRANSLATE_NOOP("VersionDialogTemplate", "Close"),
     .rect = {126, 74, 50, 14},
     .style = style::DefaultButton,
     .icon = icon_id::Cancel},
    {.kind = ControlKind::Label,
     .text = QT_TRANSLATE_NOOP("VersionDialogTemplate", "Firmware version"),
     .rect = {5, 10, 55, 8}},
    {.kind = ControlKind::Label,
     .text = QT_TRANSLATE_NOOP("VersionDialogTemplate", "Internal serial numbers"),
     .rect = {5, 30, 74, 8}},
    {.kind = ControlKind::Label,
     .text = QT_TRANSLATE_NOOP("VersionDialogTemplate", "MAC address"),
     .rect = {5, 50, 43, 8}},
    {.id = version_dialog::FirmwareVersion, .name = "firmwareVersion", .kind = ControlKind::Edit, .rect = {90, 10, 81, 14}, .style = style::ReadOnly},
    {.id = version_dialog::SerialNumber, .name = "serialNumber", .kind = ControlKind::Edit, .rect = {90, 30, 81, 14}, .style = style::ReadOnly},
    {.id = version_dialog::MacAddress, .name = "macAddress", .kind = ControlKind::Edit, .rect = {90, 50, 81, 14}, .style = style::ReadOnly},
};

// The context repeats the one in the QT_TRANSLATE_NOOP calls, under which the translations are
// filed.
inline constexpr DialogTemplate VersionDialog{
    .id = 248,
    .context = "VersionDialogTemplate",
    .caption = QT_TRANSLATE_NOOP("VersionDialogTemplate", "Version"),
    .cx = 183,
    .cy = 95,
    .fontFamily = "Arial",
    .fontPointSize = 9,
    .controls = VersionDialogControls,
};

}  // namespace vantor::ui::templates
