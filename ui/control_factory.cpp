// SPDX-License-Identifier: Apache-2.0
#include "ui/control_factory.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTextLayout>

#include "ui/control_widgets.h"
#include "ui/icon_button.h"
#include "ui/report_list_view.h"
#include "ui/template_text.h"

namespace vantor::ui {

namespace {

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

}  // namespace

ControlFactory::ControlFactory(QDialog& dialog, const DialogTemplate& tmpl, const DialogUnits& units)
    : dialog_(dialog), tmpl_(tmpl), units_(units)
{
}

QWidget* ControlFactory::Make(const ControlTemplate& c)
{
    if (c.kind != ControlKind::RadioButton && (c.style & style::GroupStart)) radioGroup_ = nullptr;
    const QString text = TemplateText(tmpl_, c.text);
    switch (c.kind) {
    case ControlKind::Label: {
        auto* label = new QLabel(text, &dialog_);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A translation whose characters come from a fallback face with a
        // taller line (Chinese) is centred on the label's line, so neither
        // edge of its characters is cut off.
        if (LineHeight(text, dialog_.font()) > units_.ToPixelsY(c.rect.cy)) {
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        return label;
    }
    case ControlKind::GroupBox:
        return new GroupFrame(text, &dialog_);
    case ControlKind::PushButton: {
        auto* button = new TextButton(text, &dialog_);
        button->setDefault((c.style & style::DefaultButton) != 0);
        return button;
    }
    case ControlKind::IconButton: {
        auto* button = new IconButton(text, &dialog_);
        button->SetIconId(c.icon);
        button->setDefault((c.style & style::DefaultButton) != 0);
        return button;
    }
    case ControlKind::Edit: {
        auto* edit = new FieldEdit(text, &dialog_);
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
        auto* edit = new TextView(text, &dialog_);
        if (c.style & style::VerticalScroll) edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        if (c.style & style::ReadOnly) {
            edit->setReadOnly(true);
            LookReadOnly(edit);
        }
        return edit;
    }
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(&dialog_);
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
        auto* radio = new QRadioButton(text, &dialog_);
        if (radioGroup_ == nullptr || (c.style & style::GroupStart)) {
            radioGroup_ = new QButtonGroup(&dialog_);
            KeepTabStopOnChecked(*radioGroup_);
        }
        radioGroup_->addButton(radio, c.id);
        return radio;
    }
    case ControlKind::ListView:
        return MakeListView(&dialog_);
    case ControlKind::ProgressBar: {
        auto* bar = new QProgressBar(&dialog_);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        return bar;
    }
    case ControlKind::Icon:
        return new IconView(c.icon, &dialog_);
    }
    return new QWidget(&dialog_);
}

}  // namespace vantor::ui
