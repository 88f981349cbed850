// SPDX-License-Identifier: Apache-2.0
// The prompt for a device's password before its address is changed. It
// compares what was typed with the password the device reported and tells
// its caller only by how it ends: QDialog::Accepted when they are equal,
// QDialog::Rejected when they differ or the user left. It shows no message
// of its own.
#pragma once

#include <QString>

#include "ui/template_dialog.h"

namespace vantor::dialogs {

class PasswordDialog : public ui::TemplateDialog {
    Q_OBJECT
public:
    explicit PasswordDialog(QWidget* owner = nullptr);
    ~PasswordDialog() override;

    // OK ends the prompt with Accepted when the typed password matches and
    // with Rejected when it does not: one attempt each time it is shown.
    void accept() override;
    // Cancel, Escape and the close box: Rejected.
    // Either way nothing typed outlives the prompt.
    void reject() override;

    // Set by the caller before the prompt is shown.
    QString expectedPassword;

protected:
    bool DoDataExchange(bool save) override;

private:
    bool TypedMatchesExpected() const;
    // Nothing of either password outlives the prompt's decision.
    void Forget();

    QString typedPassword;
};

}  // namespace vantor::dialogs
