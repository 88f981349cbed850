// SPDX-License-Identifier: Apache-2.0
#include "dialogs/password_dialog.h"

#include <QLineEdit>
#include <string_view>

#include "dialogs/password_dialog_template.h"
#include "dialogs/secret_text.h"
#include "protocol/secret_compare.h"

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

PasswordDialog::PasswordDialog(QWidget* owner) : TemplateDialog(ui::templates::PasswordDialog, owner) {}

PasswordDialog::~PasswordDialog()
{
    Forget();
    WipeText(expectedPassword);
}

bool PasswordDialog::DoDataExchange(bool save)
{
    auto* field = controls().get<QLineEdit>(ids::Password);
    if (save) {
        typedPassword = field->text();
    } else {
        field->setText(typedPassword);
    }
    return true;
}

bool PasswordDialog::TypedMatchesExpected() const
{
    QByteArray typed = typedPassword.toUtf8();
    QByteArray expected = expectedPassword.toUtf8();
    const bool equal = SecretsEqual(UpToNul(typed), UpToNul(expected));
    WipeText(typed);
    WipeText(expected);
    return equal;
}

void PasswordDialog::accept()
{
    DoDataExchange(true);
    const bool equal = TypedMatchesExpected();
    Forget();
    // One wrong attempt ends the prompt; the caller decides what follows.
    done(equal ? QDialog::Accepted : QDialog::Rejected);
}

void PasswordDialog::reject()
{
    Forget();
    TemplateDialog::reject();
}

void PasswordDialog::Forget()
{
    if (auto* field = controls().get<QLineEdit>(ids::Password)) WipeField(*field, typedPassword);
}

}  // namespace vantor::dialogs
