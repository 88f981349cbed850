// SPDX-License-Identifier: Apache-2.0
// Template 249: the ping test.
#pragma once

#include "ui/dialog_template.h"
#include "ui/icons.h"

namespace vantor::ui::templates {

namespace ping_test_dialog {
// Holds the layout of a form with two number fields, a target address and a status, as constant
// data. PingTestDialog builds its controls from the template, binds StartTest to the start
// button's id and moves values between its members and the fields by the other ids.
inline constexpr int StartButton = 1;
inline constexpr int CloseButton = 2;
inline constexpr int PingSize = 1038;
// Read before PingSize when the fields are saved: an unreadable count stops the exchange there,
// and the size member keeps its old value.
inline constexpr int PingCount = 1039;
// Read-only to the user, but code can still write it, as setText works on a read-only QLineEdit.
inline constexpr int Status = 1041;
// Starts with the device's own address and stays editable; StartTest checks the text before it
// builds a request.
inline constexpr int TargetAddress = 1043;
}  // namespace ping_test_dialog

// Neither button is the default one.
inline constexpr ControlTemplate PingTestDialogControls[] = {
    {.id = ping_test_dialog::StartButton, .name = "startButton",
     .kind = ControlKind::IconButton,
     .text = QT_TRANSLATE_NOOP("PingTestDialogTemplate", "Start test"),
     .rect = {15, 70, 50, 16},
     .icon = icon_id::StartTest},
    {.id = ping_test_dialog::CloseButton, .name = "closeButton",
     .kind = ControlKind::IconButton,
     .text = QT_TRANSLATE_NOOP("PingTestDialogTemplate", "Close"),
     .rect = {105, 70, 50, 16},
     .icon = icon_id::Cancel},
    {.id = ping_test_dialog::PingSize, .name = "pingSize", .kind = ControlKind::Edit, .rect = {85, 15, 40, 14}},
    {.id = ping_test_dialog::PingCount, .name = "pingCount", .kind = ControlKind::Edit, .rect = {5, 15, 50, 14}},
    {.kind = ControlKind::Label,
     .text = QT_TRANSLATE_NOOP("PingTestDialogTemplate", "IP Address"),
     .rect = {5, 35, 35, 8}},
    {.kind = ControlKind::Label,
     .text = QT_TRANSLATE_NOOP("PingTestDialogTemplate", "Ping size"),
     .rect = {85, 5, 30, 8}},
    {.kind = ControlKind::Label,
     .text = QT_TRANSLATE_NOOP("PingTestDialogTemplate", "Number of pings"),
     .rect = {7, 5, 54, 8}},
    {.kind = ControlKind::Label,
     .text = QT_TRANSLATE_NOOP("PingTestDialogTemplate", "Status"),
     .rect = {85, 35, 21, 8}},
    {.id = ping_test_dialog::Status, .name = "status", .kind = ControlKind::Edit, .rect = {85, 45, 73, 14}, .style = style::ReadOnly},
    {.id = ping_test_dialog::TargetAddress, .name = "targetAddress", .kind = ControlKind::Edit, .rect = {5, 45, 60, 14}},
};

// The control array begins with the buttons, at y 70, although the fields lie above them at y 15
// and 45, so array order is not the order on screen; hence ReadingOrderTabs.
inline constexpr DialogTemplate PingTestDialog{
    .id = 249,
    .context = "PingTestDialogTemplate",
    .caption = QT_TRANSLATE_NOOP("PingTestDialogTemplate", "ICMP Test"),
    .cx = 174,
    .cy = 95,
    .fontFamily = "Arial",
    .fontPointSize = 9,
    .style = dialog_style::ReadingOrderTabs,
    .controls = PingTestDialogControls,
};

}  // namespace vantor::ui::templates
