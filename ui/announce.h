// SPDX-License-Identifier: Apache-2.0
// Results that appear away from the focus, told to a screen reader.
#pragma once

#include <QString>

class QWidget;

namespace vantor::ui {

// Makes `text` heard where the user is: it becomes the accessible
// description of the widget that has the focus in `window` (the window
// itself when nothing in it does), after that widget's own description, and
// the change is reported as an event on that object. Screen readers read a
// changed description of the focused object aloud; a text set into a field
// that has no focus they leave unread. The text stays until the next one,
// so it can be read again there.
void Announce(QWidget* window, const QString& text);

// Tells a screen reader once more where the focus is: on the current cell
// of a list, else on the widget. For a focus that never left while a popup
// was open, such as a menu closed with Escape: Qt reports nothing then,
// and a screen reader, having followed the menu, would say nothing.
void RetellFocus(QWidget* widget);

// The description a widget had before anything was announced on it.
QString OwnDescription(const QWidget* widget);

}  // namespace vantor::ui
