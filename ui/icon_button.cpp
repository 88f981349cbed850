// SPDX-License-Identifier: Apache-2.0
#include "ui/icon_button.h"

#include <QEnterEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

#include "ui/contrast.h"
#include "ui/icons.h"

namespace vantor::ui {

namespace {

// Room the edge takes on each side; the content keeps clear of it.
constexpr int EdgeWidth = 1;

}  // namespace

IconButton::IconButton(QWidget* parent) : IconButton(QString(), parent) {}

IconButton::IconButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setIconSize(QSize(StandardIconSize, StandardIconSize));
    // A pointing hand or a style's own cursor would make these look like links.
    setCursor(Qt::ArrowCursor);
    setFlat(true);
}

void IconButton::SetIconId(int iconId)
{
    iconId_ = iconId;
    setIcon(LoadIcon(iconId));
}

void IconButton::SetHoverBackground(const QColor& color)
{
    hoverBackground_ = color;
}

QColor IconButton::shownHoverBackground() const
{
    const QPalette& pal = palette();
    if (!hoverBackground_.isValid()) return pal.color(QPalette::Button);
    const QColor text = pal.color(QPalette::Active, QPalette::ButtonText);
    // Dark text reads well on the colour as it was chosen; only light text
    // needs a darker one.
    if (!IsDarkPair(pal.color(QPalette::Active, QPalette::Button), text)) return hoverBackground_;
    return ReadableBackground(hoverBackground_, text);
}

bool IconButton::showsFocusFrame() const
{
    return hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

QRect IconButton::iconRect() const
{
    if (icon().isNull()) return {};
    const int room = height() - 2 * (EdgeWidth + 1);
    const int side = std::max(0, std::min({iconSize().width(), iconSize().height(), room}));
    return {IconMargin, (height() - side) / 2, side, side};
}

QRect IconButton::captionRect() const
{
    const QRect image = iconRect();
    const int left = image.isNull() ? IconMargin : image.right() + 1;
    return {left, 0, std::max(0, width() - IconMargin - left), height()};
}

QSize IconButton::sizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics = fontMetrics();
    const QSize textSize = metrics.size(Qt::TextShowMnemonic | Qt::TextSingleLine, text());
    const int side = icon().isNull() ? 0 : std::min(iconSize().width(), iconSize().height());
    const int width = IconMargin + side + (side > 0 ? IconMargin : 0) + textSize.width() + 2 * IconMargin;
    const int height = std::max(side, textSize.height()) + 2 * (EdgeWidth + IconMargin);
    return {width, height};
}

QSize IconButton::minimumSizeHint() const
{
    return sizeHint();
}

void IconButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& pal = palette();
    const bool pressed = isEnabled() && isDown();
    const bool active = pressed || isHovered();

    const QColor background = active ? shownHoverBackground() : pal.color(QPalette::Button);
    painter.fillRect(rect(), background);
    if (pressed) {
        DrawEdge(painter, true);
    } else if (active) {
        DrawEdge(painter, false);
    }

    const QPoint shift = pressed ? QPoint(1, 1) : QPoint(0, 0);
    painter.setClipRect(rect().adjusted(EdgeWidth, EdgeWidth, -EdgeWidth, -EdgeWidth));

    if (showsFocusFrame()) DrawFocusFrame(painter);

    const QRect image = iconRect();
    if (!image.isNull()) {
        // Painted through the icon, so a scalable icon is rendered for the
        // device's pixel ratio instead of a scaled-up bitmap.
        icon().paint(&painter, image.translated(shift), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled,
                     QIcon::Off);
    }

    if (text().isEmpty()) return;
    int flags = Qt::AlignCenter | Qt::TextSingleLine;
    flags |= style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this) ? Qt::TextShowMnemonic
                                                                               : Qt::TextHideMnemonic;
    const QRect caption = captionRect().translated(shift);
    if (isEnabled()) {
        painter.setPen(pal.color(QPalette::Active, QPalette::ButtonText));
        painter.drawText(caption, flags, text());
    } else {
        // Greyed the engraved way: a light copy below and right of a shadow one.
        painter.setPen(pal.color(QPalette::Light));
        painter.drawText(caption.translated(1, 1), flags, text());
        painter.setPen(pal.color(QPalette::Dark));
        painter.drawText(caption, flags, text());
    }
}

void IconButton::DrawEdge(QPainter& painter, bool sunken) const
{
    const QColor light = palette().color(QPalette::Light);
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor& topLeft = sunken ? shadow : light;
    const QColor& bottomRight = sunken ? light : shadow;
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), EdgeWidth), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), EdgeWidth, r.height()), topLeft);
    painter.fillRect(QRect(r.left(), r.bottom() - EdgeWidth + 1, r.width(), EdgeWidth), bottomRight);
    painter.fillRect(QRect(r.right() - EdgeWidth + 1, r.top(), EdgeWidth, r.height()), bottomRight);
}

void IconButton::DrawFocusFrame(QPainter& painter) const
{
    // Drawn by the button itself, since some styles draw a focus rectangle
    // only on their own controls: every other pixel, one pixel inside the
    // edge, whole pixels at any pixel ratio.
    const QColor ink = palette().color(QPalette::Active, QPalette::ButtonText);
    const QRect frame = rect().adjusted(EdgeWidth + 1, EdgeWidth + 1, -EdgeWidth - 1, -EdgeWidth - 1);
    if (frame.width() < 2 || frame.height() < 2) return;
    for (int x = frame.left(); x <= frame.right(); x += 2) {
        painter.fillRect(QRect(x, frame.top(), 1, 1), ink);
        painter.fillRect(QRect(x, frame.bottom(), 1, 1), ink);
    }
    for (int y = frame.top(); y <= frame.bottom(); y += 2) {
        painter.fillRect(QRect(frame.left(), y, 1, 1), ink);
        painter.fillRect(QRect(frame.right(), y, 1, 1), ink);
    }
}

void IconButton::enterEvent(QEnterEvent* event)
{
    hovered_ = true;
    update();
    QPushButton::enterEvent(event);
}

void IconButton::leaveEvent(QEvent* event)
{
    hovered_ = false;
    update();
    QPushButton::leaveEvent(event);
}

void IconButton::changeEvent(QEvent* event)
{
    // The pointer may have come or gone while the button was disabled.
    if (event->type() == QEvent::EnabledChange) {
        hovered_ = underMouse();
        update();
    }
    QPushButton::changeEvent(event);
}

bool IconButton::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        // The caption, which a narrow button or a long translation may cut.
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString marked = text();
        QString caption;
        // Without its access-key marks: "&&" is an ampersand, "&x" is x.
        for (qsizetype i = 0; i < marked.size(); ++i) {
            if (marked[i] == QLatin1Char('&') && i + 1 < marked.size()) ++i;
            caption += marked[i];
        }
        QToolTip::showText(help->globalPos(), caption, this);
        return true;
    }
    return QPushButton::event(event);
}

}  // namespace vantor::ui
