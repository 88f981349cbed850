// SPDX-License-Identifier: Apache-2.0
// The widgets a template's controls become where Qt's own would look or
// behave otherwise than the tool's controls: a picture, a group frame, and
// fields and buttons that show where the keyboard focus is in every style.
#pragma once

#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

namespace vantor::ui {

// A picture control: the icon at the standard icon size, painted for the
// screen's pixel ratio.
class IconView : public QWidget {
public:
    IconView(int iconId, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QIcon icon_;
};

// A group box whose frame runs through the middle of its title, so the
// controls a template places close below the title stay inside the frame.
class GroupFrame : public QGroupBox {
public:
    GroupFrame(const QString& title, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
};

// A frame in the focus colour along the inside of the widget's edge, for
// controls whose style shows nothing when they have the focus.
void DrawFocusMark(QWidget& w, int width);

inline constexpr int FocusMarkWidth = 2;

// A control that draws the focus mark over what its style draws, while
// ShowsFocusMark() says so.
template <class Control>
class FocusMarked : public Control {
public:
    using Control::Control;

protected:
    virtual bool ShowsFocusMark() const = 0;
    void paintEvent(QPaintEvent* event) override
    {
        Control::paintEvent(event);
        if (ShowsFocusMark()) DrawFocusMark(*this, FocusMarkWidth);
    }
};

// A one-line field. Without a frame, whose style shows the focus, a
// read-only one would show nothing at all.
class FieldEdit : public FocusMarked<QLineEdit> {
public:
    FieldEdit(const QString& text, QWidget* parent);

protected:
    bool ShowsFocusMark() const override;
    void changeEvent(QEvent* event) override;

private:
    void KeepInkInside();
};

// A text of several lines: styles show no focus on its frame, so it is
// drawn there over the frame.
class TextView : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool event(QEvent* event) override;
};

// A plain push button: some styles mark a default button and a focused one
// alike, so the focus gets a mark of its own, as on the icon buttons.
class TextButton : public FocusMarked<QPushButton> {
public:
    using FocusMarked::FocusMarked;

protected:
    bool ShowsFocusMark() const override;
};

}  // namespace vantor::ui
