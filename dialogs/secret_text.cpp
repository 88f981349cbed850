#include "dialogs/secret_text.h"

#include <QLineEdit>
#include <cstring>

namespace vantor::dialogs {

void WipeText(QString& text)
{
    if (!text.isEmpty()) explicit_bzero(text.data(), static_cast<std::size_t>(text.size()) * sizeof(QChar));
    text.clear();
}

void WipeText(QByteArray& bytes)
{
    if (!bytes.isEmpty()) explicit_bzero(bytes.data(), static_cast<std::size_t>(bytes.size()));
    bytes.clear();
}

void WipeField(QLineEdit& field, QString& exchanged)
{
    // A member read from the field shares the field's buffer: letting go of
    // it, and then having the field let go, leaves `held` the only holder,
    // so the overwrite reaches the typed characters rather than a copy.
    QString held = field.text();
    if (exchanged.constData() == held.constData()) {
        exchanged.clear();
    } else {
        WipeText(exchanged);
    }
    field.clear();
    WipeText(held);
}

}  // namespace vantor::dialogs
