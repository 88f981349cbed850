// SPDX-License-Identifier: Apache-2.0
// A dialog described as data: its caption, size and font, and its controls in
// tab order with their rectangles in dialog units. Windows are built from such
// tables by LayoutDialog (dialog_layout.h), so each window's code only wires
// behaviour and the look stays in one place.
//
// A template's texts are English, marked with QT_TRANSLATE_NOOP in the
// template's own context, and shown translated; "%1" in a text stands for
// the program's version, so a release needs no new translations.
#pragma once

#include <QtGlobal>
#include <span>

namespace vantor::ui {

// Rectangle in dialog units: a unit is a quarter of the dialog font's average
// character width across and an eighth of its height down.
struct DluRect {
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};

enum class ControlKind {
    Label,          // QLabel, left and top aligned, one line
    GroupBox,       // QGroupBox: a frame with a title, beneath the controls it encloses
    PushButton,     // QPushButton
    IconButton,     // IconButton with the icon of ControlTemplate::icon
    Edit,           // QLineEdit
    MultiLineEdit,  // QPlainTextEdit
    ComboBox,       // QComboBox; rect.cy is the height with the list dropped down
    RadioButton,    // QRadioButton
    ListView,       // QTableView set up as a report list
    ProgressBar,    // QProgressBar, 0..100
    Icon,           // the picture ControlTemplate::icon at the standard icon size
};

// Style bits of a control. Not every bit means something to every kind.
namespace style {
inline constexpr unsigned DefaultButton = 1u << 0;   // PushButton, IconButton: Enter presses it
inline constexpr unsigned Password = 1u << 1;        // Edit: typed characters are masked
inline constexpr unsigned NumberOnly = 1u << 2;      // Edit: accepts digits only
inline constexpr unsigned ReadOnly = 1u << 3;        // Edit, MultiLineEdit
inline constexpr unsigned NoBorder = 1u << 4;        // Edit
inline constexpr unsigned GroupStart = 1u << 5;      // starts a new group (radio buttons)
inline constexpr unsigned Editable = 1u << 6;        // ComboBox with an edit field
inline constexpr unsigned NoTabStop = 1u << 7;       // focus by click only
inline constexpr unsigned VerticalScroll = 1u << 8;  // MultiLineEdit: scroll bar always there
}  // namespace style

// Dialog style bits.
namespace dialog_style {
inline constexpr unsigned MinimizeBox = 1u << 0;  // has a minimise button
inline constexpr unsigned AppWindow = 1u << 1;    // a window of its own in the task bar
// Tab follows the reading order (reading_order.h) rather than the order the
// controls are listed in.
inline constexpr unsigned ReadingOrderTabs = 1u << 2;
}  // namespace dialog_style

// Id of a control the program never addresses.
inline constexpr int NoId = -1;

struct ControlTemplate {
    int id = NoId;
    const char* name = nullptr;  // the object name of a control with an id
    ControlKind kind = ControlKind::Label;
    const char* text = "";  // UTF-8
    DluRect rect;
    unsigned style = 0;
    int icon = 0;  // icon id (icons.h) for IconButton and Icon
};

struct DialogTemplate {
    int id = 0;
    const char* context = "";  // translation context of the caption and the controls' texts
    const char* caption = "";  // UTF-8
    int cx = 0;                // client area in dialog units
    int cy = 0;
    const char* fontFamily = nullptr;  // nullptr: the application's font
    int fontPointSize = 0;
    unsigned style = 0;
    std::span<const ControlTemplate> controls{};  // in tab order
};

}  // namespace vantor::ui
