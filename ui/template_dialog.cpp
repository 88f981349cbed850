// SPDX-License-Identifier: Apache-2.0
#include "ui/template_dialog.h"

#include <QAbstractButton>

namespace vantor::ui {

TemplateDialog::TemplateDialog(const DialogTemplate& tmpl, QWidget* owner) : QDialog(owner)
{
    controls_ = LayoutDialog(*this, tmpl);
    if (auto* ok = controls_.get<QAbstractButton>(AcceptButtonId)) {
        connect(ok, &QAbstractButton::clicked, this, [this] { accept(); });
    }
    if (auto* cancel = controls_.get<QAbstractButton>(RejectButtonId)) {
        connect(cancel, &QAbstractButton::clicked, this, [this] { reject(); });
    }
}

bool TemplateDialog::DoDataExchange(bool /*save*/)
{
    return true;
}

void TemplateDialog::OnInitDialog()
{
    DoDataExchange(false);
}

void TemplateDialog::accept()
{
    if (DoDataExchange(true)) QDialog::accept();
}

void TemplateDialog::FocusFirstTabStop()
{
    for (QWidget* w : controls_.inTabOrder()) {
        if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled() && !w->isHidden()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TemplateDialog::EnsureInitialised()
{
    if (initialised_) return;
    initialised_ = true;
    // Placed where it will show before anything runs, so a box that the
    // initialisation shows stands over the dialog, not over a corner of the
    // screen; the place stays when it shows, as if the opener had given it.
    // A place given by the opener stays too.
    if (!testAttribute(Qt::WA_Moved)) adjustPosition(parentWidget());
    OnInitDialog();
}

void TemplateDialog::showEvent(QShowEvent* event)
{
    EnsureInitialised();
    QDialog::showEvent(event);
}

}  // namespace vantor::ui
