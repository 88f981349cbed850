// SPDX-License-Identifier: Apache-2.0
#include "ui/dialog_layout.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRawFont>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTableView>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <qdrawutil.h>

#include "ui/contrast.h"
#include "ui/dialog_accessible.h"
#include "ui/field_labels.h"
#include "ui/reading_order.h"
#include "ui/icon_button.h"
#include "ui/icons.h"
#include "ui/report_list_view.h"
#include "vantor/version.h"

namespace vantor::ui {

namespace {

// a * b / c rounded to the nearest integer, halves away from zero; c > 0.
int ScaleRounded(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    const long long twice = 2 * product;
    const long long divisor = 2LL * c;
    return static_cast<int>(product >= 0 ? (twice + c) / divisor : (twice - c) / divisor);
}

// A picture control: the icon at the standard icon size, painted for the
// screen's pixel ratio.
class IconView : public QWidget {
public:
    IconView(int iconId, QWidget* parent) : QWidget(parent), icon_(LoadIcon(iconId))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        icon_.paint(&painter, rect());
    }

private:
    QIcon icon_;
};

// A group box whose frame runs through the middle of its title, so the
// controls a template places close below the title stay inside the frame.
class GroupFrame : public QGroupBox {
public:
    GroupFrame(const QString& title, QWidget* parent) : QGroupBox(title, parent)
    {
        // A frame only marks out its controls; a click on one must reach it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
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
};

// A frame in the focus colour along the inside of the widget's edge, for
// controls whose style shows nothing when they have the focus.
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

constexpr int FocusMarkWidth = 2;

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
    FieldEdit(const QString& text, QWidget* parent) : FocusMarked(text, parent)
    {
        connect(this, &QLineEdit::textChanged, this, &FieldEdit::KeepInkInside);
    }

protected:
    bool ShowsFocusMark() const override { return hasFocus() && !hasFrame(); }
    void changeEvent(QEvent* event) override
    {
        FocusMarked::changeEvent(event);
        if (event->type() == QEvent::FontChange) KeepInkInside();
    }

private:
    // The field sets its line by its own face. Letters drawn from a fallback
    // face that rise higher (Chinese beside a Latin face) would touch the top
    // edge of a field one line high: they go down as far as they rise above
    // the own face's line, less a pixel, the line itself growing below.
    void KeepInkInside()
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
};

// A text of several lines: styles show no focus on its frame, so it is
// drawn there over the frame.
class TextView : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    bool event(QEvent* event) override
    {
        const bool handled = QPlainTextEdit::event(event);
        if (event->type() == QEvent::Paint && hasFocus()) DrawFocusMark(*this, std::max(FocusMarkWidth, frameWidth()));
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) update();
        return handled;
    }
};

// A plain push button: some styles mark a default button and a focused one
// alike, so the focus gets a mark of its own, as on the icon buttons.
class TextButton : public FocusMarked<QPushButton> {
public:
    using FocusMarked::FocusMarked;

protected:
    bool ShowsFocusMark() const override
    {
        return hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
    }
};

constexpr int StandardIconSize = 32;

// The height of one line of the text as drawn, with whatever faces stand in
// for characters the font lacks.
qreal LineHeight(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line.isValid() ? line.height() : 0;
}

// The letters whose average width is a font's character width.
const QString AverageLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

// Faces the templates ask for, with the faces made to the same metrics that
// can stand in for them, and the average width of their letters in ems.
struct KnownFace {
    const char* family;
    const char* twins[2];
    double averageLetterWidth;
};
// Arial's letters are as wide as Helvetica's, whose widths are public.
constexpr KnownFace KnownFaces[] = {
    {"Arial", {"Liberation Sans", "Arimo"}, 0.5834},
};

// Read-only fields show the window's colour behind their text, so they read
// as information rather than as something to type into.
void LookReadOnly(QWidget* w)
{
    QPalette pal = w->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, pal.color(group, QPalette::Window));
    }
    w->setPalette(pal);
}

QWidget* MakeListView(QWidget* parent)
{
    // A table view: with a hundred thousand rows a tree view spends its
    // time laying out items, a table view with fixed rows does not.
    auto* view = new ReportListView(parent);
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    view->setTabKeyNavigation(false);
    QHeaderView* rows = view->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(view->fontMetrics().height() + 4);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSortingEnabled(false);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QHeaderView* header = view->horizontalHeader();
    header->setSectionsMovable(true);
    header->setHighlightSections(false);
    // Rows stay in the order they came; a click on a heading must not look
    // as if it sorted them.
    header->setSectionsClickable(false);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The selected row stays marked as strongly when another window is active.
    QPalette pal = view->palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
        pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    }
    view->setPalette(pal);
    return view;
}

// Tab enters a group of radio buttons at the chosen one, as a keyboard user
// expects and as the arrows then move on from; Qt keeps the tab stop on
// whichever radio had the focus last, which on opening is the first.
void KeepTabStopOnChecked(QButtonGroup& group)
{
    QObject::connect(&group, &QButtonGroup::buttonToggled, &group, [&group](QAbstractButton*, bool) {
        const QAbstractButton* checked = group.checkedButton();
        if (checked == nullptr) return;
        for (QAbstractButton* b : group.buttons()) {
            const int policy = b == checked ? b->focusPolicy() | Qt::TabFocus : b->focusPolicy() & ~Qt::TabFocus;
            b->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy));
        }
    });
}

struct Builder {
    QDialog& dialog;
    const DialogTemplate& tmpl;
    const DialogUnits& units;
    int dialogWidth = 0;
    QButtonGroup* radioGroup = nullptr;

    QWidget* Make(const ControlTemplate& c)
    {
        const QString text = TemplateText(tmpl, c.text);
        switch (c.kind) {
        case ControlKind::Label: {
            auto* label = new QLabel(text, &dialog);
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            // A translation whose characters come from a fallback face with a
            // taller line (Chinese) is centred on the label's line, so neither
            // edge of its characters is cut off.
            if (LineHeight(text, dialog.font()) > units.ToPixelsY(c.rect.cy)) {
                label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            }
            return label;
        }
        case ControlKind::GroupBox:
            return new GroupFrame(text, &dialog);
        case ControlKind::PushButton: {
            auto* button = new TextButton(text, &dialog);
            button->setDefault((c.style & style::DefaultButton) != 0);
            return button;
        }
        case ControlKind::IconButton: {
            auto* button = new IconButton(text, &dialog);
            button->SetIconId(c.icon);
            button->setDefault((c.style & style::DefaultButton) != 0);
            return button;
        }
        case ControlKind::Edit: {
            auto* edit = new FieldEdit(text, &dialog);
            if (c.style & style::Password) edit->setEchoMode(QLineEdit::Password);
            if (c.style & style::NumberOnly) {
                edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
            }
            if (c.style & style::NoBorder) edit->setFrame(false);
            if (c.style & style::ReadOnly) {
                edit->setReadOnly(true);
                LookReadOnly(edit);
            }
            return edit;
        }
        case ControlKind::MultiLineEdit: {
            auto* edit = new TextView(text, &dialog);
            if (c.style & style::VerticalScroll) edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            if (c.style & style::ReadOnly) {
                edit->setReadOnly(true);
                LookReadOnly(edit);
            }
            return edit;
        }
        case ControlKind::ComboBox: {
            auto* combo = new QComboBox(&dialog);
            combo->setEditable((c.style & style::Editable) != 0);
            // Lines go where the program puts them, never where typing would.
            combo->setInsertPolicy(QComboBox::NoInsert);
            if (combo->isEditable()) {
                // A chosen line longer than the field shows its beginning.
                QObject::connect(combo, &QComboBox::currentIndexChanged, combo,
                                 [combo] { combo->lineEdit()->setCursorPosition(0); });
            }
            return combo;
        }
        case ControlKind::RadioButton: {
            auto* radio = new QRadioButton(text, &dialog);
            if (radioGroup == nullptr || (c.style & style::GroupStart)) {
                radioGroup = new QButtonGroup(&dialog);
                KeepTabStopOnChecked(*radioGroup);
            }
            radioGroup->addButton(radio, c.id);
            return radio;
        }
        case ControlKind::ListView:
            return MakeListView(&dialog);
        case ControlKind::ProgressBar: {
            auto* bar = new QProgressBar(&dialog);
            bar->setRange(0, 100);
            bar->setValue(0);
            bar->setTextVisible(false);
            return bar;
        }
        case ControlKind::Icon:
            return new IconView(c.icon, &dialog);
        }
        return new QWidget(&dialog);
    }

    QRect Geometry(const ControlTemplate& c, QWidget* w) const
    {
        QRect r = units.ToPixels(c.rect);
        switch (c.kind) {
        case ControlKind::ComboBox: {
            // The template's height includes the list shown when it drops
            // down; closed, the box is as tall as its font needs.
            auto* combo = static_cast<QComboBox*>(w);
            const int closed = combo->sizeHint().height();
            const int row = std::max(1, combo->fontMetrics().height() + 2);
            combo->setMaxVisibleItems(std::max(1, (r.height() - closed) / row));
            r.setHeight(closed);
            break;
        }
        case ControlKind::Icon:
            // A picture keeps the standard icon size whatever the template says.
            r.setSize(QSize(StandardIconSize, StandardIconSize));
            break;
        case ControlKind::Label:
        case ControlKind::RadioButton: {
            // A face wider than the one the template was drawn with must not
            // cut a text off: the control grows to the right, within the
            // dialog.
            const int room = dialogWidth - r.x();
            r.setWidth(std::max(r.width(), std::min(w->sizeHint().width(), room)));
            break;
        }
        default:
            break;
        }
        return r;
    }
};

}  // namespace

DialogUnits DialogUnits::FromFontMetrics(const QFontMetrics& metrics)
{
    const int letters = metrics.horizontalAdvance(AverageLetters);
    return {(letters / 26 + 1) / 2, metrics.height()};
}

DialogUnits DialogUnits::FromFont(const QFont& font)
{
    return FromFontMetrics(QFontMetrics(font));
}

int DialogUnits::ToPixelsX(int dlu) const
{
    return ScaleRounded(dlu, baseX, 4);
}

int DialogUnits::ToPixelsY(int dlu) const
{
    return ScaleRounded(dlu, baseY, 8);
}

QRect DialogUnits::ToPixels(const DluRect& r) const
{
    return {ToPixelsX(r.x), ToPixelsY(r.y), ToPixelsX(r.cx), ToPixelsY(r.cy)};
}

QSize DialogUnits::ToPixels(int cx, int cy) const
{
    return {ToPixelsX(cx), ToPixelsY(cy)};
}

QWidget* ControlMap::operator[](int id) const
{
    const auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

QString ControlObjectName(const ControlTemplate& control, int index)
{
    if (control.name != nullptr) return QString::fromLatin1(control.name);
    // A control without a name is one nothing refers to: a label or a frame.
    return QStringLiteral("item%1").arg(index);
}

QString TemplateText(const DialogTemplate& tmpl, const char* text)
{
    QString shown = QCoreApplication::translate(tmpl.context, text);
    if (shown.contains(QLatin1String("%1"))) shown = shown.arg(QLatin1String(VersionText));
    return shown;
}

QFont TemplateFont(const DialogTemplate& tmpl, const QFont& base)
{
    if (tmpl.fontFamily == nullptr) return base;
    const QString requested = QString::fromUtf8(tmpl.fontFamily);
    const KnownFace* known = nullptr;
    for (const KnownFace& face : KnownFaces) {
        if (requested.compare(QLatin1String(face.family), Qt::CaseInsensitive) == 0) known = &face;
    }

    QStringList families{requested};
    if (known != nullptr) {
        for (const char* twin : known->twins) families << QString::fromLatin1(twin);
    }
    QFont font = base;
    font.setFamilies(families);
    // Without any of them, a face of the same kind rather than whatever the
    // system would take.
    font.setStyleHint(QFont::SansSerif);
    if (tmpl.fontPointSize > 0) font.setPointSize(tmpl.fontPointSize);
    if (known == nullptr) return font;

    const QFontInfo resolved(font);
    if (families.contains(resolved.family(), Qt::CaseInsensitive)) return font;
    // A stand-in with wider letters would overrun the controls the texts
    // were measured for; shrink it until its letters are, on average, as
    // wide as the requested face's.
    const double letters = static_cast<double>(AverageLetters.size());
    const double average = QFontMetricsF(font).horizontalAdvance(AverageLetters) / letters;
    const double wanted = known->averageLetterWidth * resolved.pixelSize();
    if (average <= wanted) return font;
    const double scale = wanted / average;
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(font.pointSizeF() * scale);
    } else {
        font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * scale)));
    }
    return font;
}

ControlMap LayoutDialog(QDialog& dialog, const DialogTemplate& tmpl)
{
    dialog.setFont(TemplateFont(tmpl, dialog.font()));
    return LayoutDialog(dialog, tmpl, DialogUnits::FromFont(dialog.font()));
}

ControlMap LayoutDialog(QDialog& dialog, const DialogTemplate& tmpl, const DialogUnits& units)
{
    OrderAccessibleChildren(dialog);
    dialog.setFont(TemplateFont(tmpl, dialog.font()));

    Qt::WindowFlags flags = (tmpl.style & dialog_style::AppWindow) ? Qt::Window : Qt::Dialog;
    // Only the buttons asked for: no help button, no maximise button.
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (tmpl.style & dialog_style::MinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    dialog.setWindowFlags(flags);
    dialog.setWindowTitle(TemplateText(tmpl, tmpl.caption));
    dialog.setFixedSize(units.ToPixels(tmpl.cx, tmpl.cy));

    ControlMap map;
    Builder builder{dialog, tmpl, units, dialog.width()};
    int index = 0;
    for (const ControlTemplate& c : tmpl.controls) {
        if (c.kind != ControlKind::RadioButton && (c.style & style::GroupStart)) builder.radioGroup = nullptr;
        QWidget* w = builder.Make(c);
        w->setObjectName(ControlObjectName(c, index));
        if ((c.style & style::NoTabStop) && w->focusPolicy() != Qt::NoFocus) w->setFocusPolicy(Qt::ClickFocus);
        w->setGeometry(builder.Geometry(c, w));
        if (c.id != NoId) map.byId_.emplace(c.id, w);
        map.ordered_.push_back(w);
        ++index;
    }

    // Where controls overlap the earlier one lies on top and takes the
    // clicks; group frames lie beneath them all, whatever their place in the
    // template, so the controls they hold are never covered.
    for (QWidget* w : map.ordered_) w->lower();
    for (QWidget* w : map.ordered_) {
        if (qobject_cast<QGroupBox*>(w) != nullptr) w->lower();
    }

    // Fields alike in name ("IP address") differ by the frame they stand in:
    // a screen reader says which one.
    const auto frames = FramesOf(tmpl.controls);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (!frames[i] || map.ordered_[i]->focusPolicy() == Qt::NoFocus) continue;
        map.ordered_[i]->setAccessibleDescription(TemplateText(tmpl, tmpl.controls[*frames[i]].text));
    }

    // A screen reader names a field after the label beside it.
    for (const auto& [label, field] : FieldLabels(tmpl.controls)) {
        static_cast<QLabel*>(map.ordered_[label])->setBuddy(map.ordered_[field]);
    }

    std::vector<QWidget*> readingOrder;
    for (const std::size_t i : ReadingOrder(tmpl.controls)) readingOrder.push_back(map.ordered_[i]);
    // A screen reader walks every dialog as it is read; Tab follows the same
    // road only where the template asks for it.
    SetAccessibleChildOrder(readingOrder);
    std::vector<QWidget*>& tabOrder = map.tabOrder_;
    tabOrder = (tmpl.style & dialog_style::ReadingOrderTabs) ? readingOrder : map.ordered_;
    QWidget* previous = nullptr;
    for (QWidget* w : tabOrder) {
        if (w->focusPolicy() == Qt::NoFocus) continue;
        if (previous != nullptr) QWidget::setTabOrder(previous, w);
        previous = w;
    }
    return map;
}

}  // namespace vantor::ui
