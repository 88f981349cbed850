// Texts that hold a password: overwritten before their memory is given back,
// so a password does not linger in freed heap blocks once it is done with.
#pragma once

#include <QByteArray>
#include <QString>

class QLineEdit;

namespace vantor::dialogs {

// Overwrites the text's characters and empties it. A copy that shares its
// buffer gets one of its own first, so the other holders keep their text.
void WipeText(QString& text);
void WipeText(QByteArray& bytes);

// Empties a password field and overwrites the characters where they were
// typed. `exchanged` is the member the field was read into; it is emptied
// too, and overwritten when it holds a buffer of its own.
void WipeField(QLineEdit& field, QString& exchanged);

}  // namespace vantor::dialogs
