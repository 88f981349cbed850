// SPDX-License-Identifier: Apache-2.0
// Texts that hold a password: overwritten before their memory is given back,
// so a password does not linger in freed heap blocks once it is done with.
#pragma once

#include <QByteArray>
#include <QString>

class QLineEdit;

namespace vantor::dialogs {

// Empties the text, overwriting its characters first when this copy is their
// only holder. A shared buffer is left to its other holders, who still need
// it; overwriting a private copy of it would only add one more.
void WipeText(QString& text);
void WipeText(QByteArray& bytes);

// Empties a password field and overwrites the characters where they were
// typed. `exchanged` is the member the field was read into; it is emptied too.
void WipeField(QLineEdit& field, QString& exchanged);

}  // namespace vantor::dialogs
