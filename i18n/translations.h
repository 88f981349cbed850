// SPDX-License-Identifier: Apache-2.0
// The window in the user's language: the tool's own translations, built into
// the program, and Qt's for its standard buttons and dialogs. English is the
// tool's own language and needs none. The CLI and the emulator stay English.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace vantor {

// The languages the tool ships translations for, as their files name them
// ("de", "zh_CN").
QStringList ShippedLanguages();

// The first of the user's languages, in order of preference, that the tool
// speaks: a shipped one, or English, which gives an empty result. A
// language with a region the tool has no file for takes the language's
// own ("de_AT" takes "de").
QString ChooseLanguage(const QStringList& uiLanguages, const QStringList& shipped);

// Installs the translations for the locale's languages (the system's: LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG) on the running application and returns the
// language chosen, empty for English. Qt's own come from its installation
// or, in a bundle, from the translations folder beside the program; without
// them Qt's buttons stay English.
QString InstallTranslations(const QLocale& locale = QLocale::system());

}  // namespace vantor
