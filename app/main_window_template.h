// SPDX-License-Identifier: Apache-2.0
// Template 102: the main window with its device list and scan progress.
#pragma once

#include <QColor>

#include "ui/dialog_template.h"
#include "ui/icons.h"

namespace vantor::ui::templates {

namespace main_window {
inline constexpr int ScanButton = 1000;
inline constexpr int QuitButton = 1002;
inline constexpr int ProgressBar = 1003;
inline constexpr int DeviceList = 1004;
inline constexpr int RefreshButton = 1012;
inline constexpr int ProgressText = 1037;
// The label above the progress bar, which also names the bar.
inline constexpr const char* ProgressLabel = QT_TRANSLATE_NOOP("MainWindowTemplate", "Scan progress");
// Background of the three buttons while the pointer is over one or it is pressed.
inline constexpr QRgb HoverBackground = 0xff64b4ff;  // red 100, green 180, blue 255

// The device list's columns, left-aligned; widths in pixels.
struct ListColumn {
    const char* heading;
    int width;
};
inline constexpr ListColumn DeviceListColumns[] = {
    {QT_TRANSLATE_NOOP("MainWindowTemplate", "IP Address"), 125},
    {QT_TRANSLATE_NOOP("MainWindowTemplate", "Device name"), 125},
    {QT_TRANSLATE_NOOP("MainWindowTemplate", "Mac Address"), 128},
};
}  // namespace main_window

inline constexpr ControlTemplate MainWindowControls[] = {
    {.id = main_window::ScanButton, .name = "scanButton",
     .kind = ControlKind::IconButton,
     .text = QT_TRANSLATE_NOOP("MainWindowTemplate", "Scan"),
     .rect = {7, 143, 48, 20},
     .style = style::DefaultButton,
     .icon = icon_id::Scan},
    {.id = main_window::RefreshButton, .name = "refreshButton",
     .kind = ControlKind::IconButton,
     .text = QT_TRANSLATE_NOOP("MainWindowTemplate", "Refresh"),
     .rect = {88, 143, 55, 20},
     .icon = icon_id::Refresh},
    {.id = main_window::QuitButton, .name = "quitButton",
     .kind = ControlKind::IconButton,
     .text = QT_TRANSLATE_NOOP("MainWindowTemplate", "Quit"),
     .rect = {178, 143, 49, 20},
     .icon = icon_id::Quit},
    {.id = main_window::DeviceList, .name = "deviceList", .kind = ControlKind::ListView, .rect = {7, 7, 220, 104}, .style = style::NoTabStop},
    {.id = main_window::ProgressBar, .name = "progressBar", .kind = ControlKind::ProgressBar, .rect = {7, 129, 220, 9}},
    {.kind = ControlKind::Label,
     .text = main_window::ProgressLabel,
     .rect = {7, 115, 47, 8}},
    {.kind = ControlKind::Label,
     .text = QT_TRANSLATE_NOOP("MainWindowTemplate", "Version:%1"),
     .rect = {185, 116, 40, 8}},
    {.id = main_window::ProgressText, .name = "progressText", .kind = ControlKind::Label, .text = "0%", .rect = {61, 115, 22, 8}},
};

inline constexpr DialogTemplate MainWindow{
    .id = 102,
    .context = "MainWindowTemplate",
    .caption = QT_TRANSLATE_NOOP("MainWindowTemplate", "QX9400 Vantor Tool"),
    .cx = 234,
    .cy = 168,
    .fontFamily = "Arial",
    .fontPointSize = 9,
    .style = dialog_style::MinimizeBox | dialog_style::AppWindow,
    .controls = MainWindowControls,
};

}  // namespace vantor::ui::templates
