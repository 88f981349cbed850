// SPDX-License-Identifier: Apache-2.0
#include "dialogs/password_dlg.h"

#include <QLineEdit>
#include <string_view>

#include "dialogs/secret_text.h"
#include "protocol/secret_compare.h"
#include "ui/templates/password_dialog.h"

namespace vantor::dialogs {

namespace ids = ui::templates::password_dialog;

namespace {

// A device's password is a NUL-terminated text on the wire, so only what
// comes before a NUL counts, on either side.
std::string_view UpToNul(const QByteArray& bytes)
{
    const std::string_view all(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return all.substr(0, all.find('\0'));
}

}  // namespace

PasswordDlg::PasswordDlg(QWidget* owner) : TemplateDialog(ui::templates::PasswordDialog, owner) {}

PasswordDlg::~PasswordDlg()
{
    Forget();
    WipeText(expectedPassword);
}

bool PasswordDlg::DoDataExchange(bool save)
{
    auto* field = controls().get<QLineEdit>(ids::Password);
    if (save) {
        typedPassword = field->text();
    } else {
        field->setText(typedPassword);
    }
    return true;
}

bool PasswordDlg::TypedMatchesExpected() const
{
    QByteArray typed = typedPassword.toUtf8();
    QByteArray expected = expectedPassword.toUtf8();
    const bool equal = SecretsEqual(UpToNul(typed), UpToNul(expected));
    WipeText(typed);
    WipeText(expected);
    return equal;
}

void PasswordDlg::OnOK()
{
    UpdateData(true);
    const bool equal = TypedMatchesExpected();
    Forget();
    // One wrong attempt ends the prompt; the caller decides what follows.
    EndDialog(equal ? QDialog::Accepted : QDialog::Rejected);
}

void PasswordDlg::OnCancel()
{
    Forget();
    TemplateDialog::OnCancel();
}

void PasswordDlg::Forget()
{
    if (auto* field = controls().get<QLineEdit>(ids::Password)) WipeField(*field, typedPassword);
}

}  // namespace vantor::dialogs
