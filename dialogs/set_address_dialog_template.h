// SPDX-License-Identifier: Apache-2.0
// Template 252: a device's new IP configuration beside the PC's adapters.
#pragma once

#include "ui/dialog_template.h"
#include "ui/icons.h"

namespace vantor::ui::templates {

namespace set_address_dialog {
// Describes the address dialog purely as compile-time data. The ids tie the two halves together:
// each one is given to an entry of the control table, and the dialog's code can then look the
// widget up by the same constant. The template at the end joins that table to the window's size,
// font, caption and translation context. Nothing here runs or checks input, so a change shows only
// in how the dialog is built.
inline constexpr int OkButton = 1;
inline constexpr int CancelButton = 2;
// Ids count only within their own dialog: 1038, 1039 and 1041 are used again in version_dialog for
// other fields, so a constant must come from the namespace of the template that is shown.
inline constexpr int BridgeAddress = 1038;
inline constexpr int BridgeMask = 1039;
inline constexpr int AddressSource = 1041;
inline constexpr int ObtainAutomatic = 1048;
inline constexpr int UseFollowing = 1049;
inline constexpr int SuggestButton = 1050;
// Ids don't follow the screen order: the mask, 1051, sits at y 60, below the address, 1052, at y
// 45. Use the constants rather than computing one id from another.
inline constexpr int PcMask = 1051;
inline constexpr int PcAddress = 1052;
inline constexpr int AdapterCombo = 1056;
}  // namespace set_address_dialog

// Rects are x, y, width and height in the same units as the template's cx and cy: the right-hand
// group box starts at 125 and is 115 wide, so it ends at 240, inside the 251 of the dialog. Labels
// and group boxes have no id or name, as nothing needs to find them. QT_TRANSLATE_NOOP only marks
// a text for extraction and leaves the English literal in place; the translation itself is looked
// up later.
inline constexpr ControlTemplate SetAddressDialogControls[] = {
    {.id = set_address_dialog::OkButton, .name = "okButton",
     .kind = ControlKind::IconButton,
     .text = QT_TRANSLATE_NOOP("SetAddressDialogTemplate", "OK"),
     .rect = {10, 99, 50, 21},
     .style = style::DefaultButton,
     .icon = icon_id::Ok},
    {.id = set_address_dialog::CancelButton, .name = "cancelButton",
     .kind = ControlKind::IconButton,
     .text = QT_TRANSLATE_NOOP("SetAddressDialogTemplate", "Cancel"),
     .rect = {185, 99, 50, 21},
     .icon = icon_id::Cancel},
    {.id = set_address_dialog::ObtainAutomatic, .name = "obtainAutomatic",
     .kind = ControlKind::RadioButton,
     .text = QT_TRANSLATE_NOOP("SetAddressDialogTemplate", "Obtain IP address automatic"),
     .rect = {10, 20, 100, 10},
     .style = style::GroupStart},
    {.id = set_address_dialog::UseFollowing, .name = "useFollowing",
     .kind = ControlKind::RadioButton,
     .text = QT_TRANSLATE_NOOP("SetAddressDialogTemplate", "Use following IP Address"),
     .rect = {10, 35, 95, 10}},
    {.id = set_address_dialog::BridgeAddress, .name = "bridgeAddress", .kind = ControlKind::Edit, .rect = {55, 50, 60, 12}},
    {.id = set_address_dialog::BridgeMask, .name = "bridgeMask", .kind = ControlKind::Edit, .rect = {55, 70, 60, 12}},
    {.kind = ControlKind::Label,
     .text = QT_TRANSLATE_NOOP("SetAddressDialogTemplate", "IP address"),
     .rect = {10, 50, 35, 8}},
    {.kind = ControlKind::Label,
     .text = QT_TRANSLATE_NOOP("SetAddressDialogTemplate", "Subnet mask"),
     .rect = {10, 70, 43, 8}},
    {.id = set_address_dialog::SuggestButton, .name = "suggestButton",
     .kind = ControlKind::IconButton,
     .text = QT_TRANSLATE_NOOP("SetAddressDialogTemplate", "Suggest settings"),
     .rect = {90, 99, 75, 21},
     .icon = icon_id::Suggest},
    {.kind = ControlKind::GroupBox,
     .text = QT_TRANSLATE_NOOP("SetAddressDialogTemplate", "Bridge IP Address"),
     .rect = {5, 5, 115, 85}},
    {.kind = ControlKind::GroupBox,
     .text = QT_TRANSLATE_NOOP("SetAddressDialogTemplate", "PC IP Address"),
     .rect = {125, 5, 115, 85}},
    {.id = set_address_dialog::PcMask, .name = "pcMask",
     .kind = ControlKind::Edit,
     .rect = {175, 60, 60, 12},
     .style = style::ReadOnly | style::NoBorder},
    {.id = set_address_dialog::PcAddress, .name = "pcAddress",
     .kind = ControlKind::Edit,
     .rect = {175, 45, 60, 12},
     .style = style::ReadOnly | style::NoBorder},
    {.kind = ControlKind::Label,
     .text = QT_TRANSLATE_NOOP("SetAddressDialogTemplate", "IP address:"),
     .rect = {130, 45, 37, 8}},
    {.kind = ControlKind::Label,
     .text = QT_TRANSLATE_NOOP("SetAddressDialogTemplate", "Subnet mask:"),
     .rect = {130, 60, 44, 8}},
    {.kind = ControlKind::Label,
     .text = QT_TRANSLATE_NOOP("SetAddressDialogTemplate", "Network adapter"),
     .rect = {135, 15, 52, 8}},
    {.id = set_address_dialog::AdapterCombo, .name = "adapterCombo",
     .kind = ControlKind::ComboBox,
     .rect = {135, 23, 100, 32},
     .style = style::Editable},
    {.kind = ControlKind::Label,
     .text = QT_TRANSLATE_NOOP("SetAddressDialogTemplate", "IP Source:"),
     .rect = {130, 75, 33, 8}},
    {.id = set_address_dialog::AddressSource, .name = "addressSource",
     .kind = ControlKind::Edit,
     .rect = {175, 75, 60, 12},
     .style = style::ReadOnly | style::NoBorder},
};

// The context must stay the same string as in the QT_TRANSLATE_NOOP calls, because translations
// are filed under it; with a different one a lookup finds nothing and the text stays English. The
// designated initializers must keep the order in which the members are declared.
inline constexpr DialogTemplate SetAddressDialog{
    .id = 252,
    .context = "SetAddressDialogTemplate",
    .caption = QT_TRANSLATE_NOOP("SetAddressDialogTemplate", "Set IP address of Qx9400"),
    .cx = 251,
    .cy = 127,
    .fontFamily = "Arial",
    .fontPointSize = 9,
    .style = dialog_style::ReadingOrderTabs,
    .controls = SetAddressDialogControls,
};

}  // namespace vantor::ui::templates
