// SPDX-License-Identifier: Apache-2.0
// The texts a window shows, each beside the room its control gives it, as
// the fit test checks them and the pseudo-locale report prints them.
#pragma once

#include <QFontMetrics>
#include <QString>
#include <vector>

#include "ui/dialog_template.h"

class QLineEdit;

namespace vantor::i18n_test {

struct Shown {
    QString where;  // template, control
    QString text;
    int room = 0;   // pixels the text may take across
    int width = 0;  // pixels it takes
};

// A template text as the English window shows it, whatever is installed.
QString EnglishText(const char* text);

// Pixels a text takes across, a mnemonic's ampersand left out.
int Advance(const QFontMetrics& metrics, const QString& text);

// Room for text inside a line edit.
int LineEditRoom(const QLineEdit& edit);

// Every text of the template's controls, in the language installed now.
std::vector<Shown> TemplateTexts(const ui::DialogTemplate& tmpl);

}  // namespace vantor::i18n_test
