// SPDX-License-Identifier: Apache-2.0
#include "ui/control_widgets.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QStyle>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <qdrawutil.h>

#include "ui/contrast.h"
#include "ui/icons.h"

namespace vantor::ui {

IconView::IconView(int iconId, QWidget* parent) : QWidget(parent), icon_(LoadIcon(iconId))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    icon_.paint(&painter, rect());
}

GroupFrame::GroupFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent)
{
    // A frame only marks out its controls; a click on one must reach it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GroupFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    // Etched, as a sunken line with a raised one beside it.
    qDrawShadeRect(&painter, rect().adjusted(0, metrics.height() / 2, 0, 0), palette(), true, 1, 0);
    if (title().isEmpty()) return;

    const int indent = metrics.averageCharWidth();
    const int gap = std::max(1, indent / 3);
    const int room = std::max(0, width() - 2 * indent);
    const QString text = metrics.elidedText(title(), Qt::ElideRight, room - 2 * gap);
    const QRect textRect(indent + gap, 0, metrics.horizontalAdvance(text), metrics.height());
    painter.fillRect(textRect.adjusted(-gap, 0, gap, 0), palette().color(backgroundRole()));
    style()->drawItemText(&painter, textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextHideMnemonic, palette(),
                          isEnabled(), text, foregroundRole());
}

void DrawFocusMark(QWidget& w, int width)
{
    QPainter painter(&w);
    const QColor background = w.palette().color(w.backgroundRole());
    QPen pen(MarkColour(w.palette().color(QPalette::Highlight), background), width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const qreal inset = width / 2.0;
    painter.drawRect(QRectF(w.rect()).adjusted(inset, inset, -inset, -inset));
}

FieldEdit::FieldEdit(const QString& text, QWidget* parent) : FocusMarked(text, parent)
{
    connect(this, &QLineEdit::textChanged, this, &FieldEdit::KeepInkInside);
}

bool FieldEdit::ShowsFocusMark() const
{
    return hasFocus() && !hasFrame();
}

void FieldEdit::changeEvent(QEvent* event)
{
    FocusMarked::changeEvent(event);
    if (event->type() == QEvent::FontChange) KeepInkInside();
}

// The field sets its line by its own face. Letters drawn from a fallback
// face that rise higher (Chinese beside a Latin face) would touch the top
// edge of a field one line high: they go down as far as they rise above
// the own face's line, less a pixel, the line itself growing below.
void FieldEdit::KeepInkInside()
{
    QTextLayout layout(text(), font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    double rise = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont face = run.rawFont();
        for (const quint32 glyph : run.glyphIndexes()) rise = std::max(rise, -face.boundingRect(glyph).top());
    }
    const int down = std::max(0, static_cast<int>(std::ceil(rise - (QFontMetricsF(font()).ascent() - 1))));
    if (textMargins().bottom() != -2 * down) setTextMargins(0, 0, 0, -2 * down);
}

bool TextView::event(QEvent* event)
{
    const bool handled = QPlainTextEdit::event(event);
    if (event->type() == QEvent::Paint && hasFocus()) DrawFocusMark(*this, std::max(FocusMarkWidth, frameWidth()));
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) update();
    return handled;
}

bool TextButton::ShowsFocusMark() const
{
    return hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

}  // namespace vantor::ui
