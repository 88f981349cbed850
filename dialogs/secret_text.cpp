// SPDX-License-Identifier: Apache-2.0
#include "dialogs/secret_text.h"

#include <QLineEdit>
#include <cstring>

namespace vantor::dialogs {

void WipeText(QString& text)
{
    if (!text.isEmpty() && text.isDetached()) {
        explicit_bzero(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    }
    text.clear();
}

void WipeText(QByteArray& bytes)
{
    if (!bytes.isEmpty() && bytes.isDetached()) explicit_bzero(bytes.data(), static_cast<std::size_t>(bytes.size()));
    bytes.clear();
}

void WipeField(QLineEdit& field, QString& exchanged)
{
    // The member read from the field usually shares the field's buffer. Once
    // both the member and the field have let go of it, `held` is its only
    // holder, and the overwrite reaches the typed characters themselves.
    QString held = field.text();
    WipeText(exchanged);
    field.clear();
    WipeText(held);
}

}  // namespace vantor::dialogs
