// SPDX-License-Identifier: Apache-2.0
// A flat push button with an icon at its left: the look of the tool's buttons.
//
// At rest it is a plain area in the palette's button colour with no edge;
// while the pointer is over it a thin raised edge appears, and while it is
// pressed a thin sunken edge with the icon and caption moved one pixel down
// and right. The icon sits at the left, vertically centred; the caption is
// centred in the space to its right, in the button-text colour. Disabled, both
// are drawn greyed. It draws no default-button frame and keeps the arrow
// cursor; being the default button still makes Enter press it.
//
// For keyboard users it shows a dotted focus frame inside its edge, in every
// style, once the keyboard has moved the focus in its window (a click alone
// leaves it off, as the window system does with its own buttons), and its
// caption as a tooltip unless it is given one.
#pragma once

#include <QColor>
#include <QPushButton>

namespace vantor::ui {

class IconButton : public QPushButton {
    Q_OBJECT

public:
    explicit IconButton(QWidget* parent = nullptr);
    explicit IconButton(const QString& text, QWidget* parent = nullptr);

    // The icon of that id (icons.h), the same in every state.
    void SetIconId(int iconId);
    int iconId() const { return iconId_; }

    // Background while the pointer is over the button or it is pressed. An
    // invalid colour means the palette's button colour. Takes effect at the
    // next repaint; setting it repaints nothing.
    void SetHoverBackground(const QColor& color);
    QColor hoverBackground() const { return hoverBackground_; }
    // The hover background as painted: the one set, except under light text
    // (a dark palette), where it is darkened until the caption reads well.
    QColor shownHoverBackground() const;
    // Whether the focus frame is drawn now.
    bool showsFocusFrame() const;

    bool isHovered() const { return hovered_ && isEnabled(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Room between the edge and the icon, and between the icon and the caption.
    static constexpr int IconMargin = 3;
    // The size icons are drawn at when the button is tall enough.
    static constexpr int StandardIconSize = 32;

    // Where the icon and the caption are drawn at rest; pressed, both move by
    // one pixel down and right.
    QRect iconRect() const;
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void DrawEdge(QPainter& painter, bool sunken) const;
    void DrawFocusFrame(QPainter& painter) const;

    QColor hoverBackground_;
    int iconId_ = 0;
    bool hovered_ = false;
};

}  // namespace vantor::ui
