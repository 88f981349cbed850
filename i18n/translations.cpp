// SPDX-License-Identifier: Apache-2.0
#include "i18n/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace vantor {

namespace {

// Picks one language from the user's list and installs its translators on the application. The
// shipped languages are read from the names of the embedded files, so adding a file is enough to
// offer a language. The choice itself works only on the two lists it is given. The tool's own
// texts must load before Qt's are tried.
const QString Folder = QStringLiteral(":/i18n");
const QString Prefix = QStringLiteral("vantor_");

// C and POSIX are tested by name because QLocale gives them the language C, not English.
bool IsEnglish(const QString& name)
{
    return name == u"C" || name == u"POSIX" || QLocale(name).language() == QLocale::English;
}

// The names a language may be shipped under, most particular first:
// "zh_Hans_CN" gives itself, "zh_CN" and "zh"; "de_AT" gives itself and "de".
QStringList Candidates(const QString& name)
{
    QStringList names{name};
    for (const QString& other : {QLocale(name).name(), name.section(u'_', 0, 0)}) {
        if (!names.contains(other)) names << other;
    }
    return names;
}

bool InstallFrom(const QString& file, const QStringList& folders)
{
    // The application is the parent, so it owns the translator once release() lets go; if no
    // folder has the file, the unique_ptr deletes it instead.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    for (const QString& folder : folders) {
        if (translator->load(file, folder)) {
            QCoreApplication::installTranslator(translator.release());
            return true;
        }
    }
    return false;
}

}  // namespace

QStringList ShippedLanguages()
{
    QStringList languages;
    const QStringList files = QDir(Folder).entryList({Prefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    // "vantor_zh_CN.qm" loses its prefix, then the three characters of ".qm", and leaves "zh_CN".
    for (const QString& file : files) languages << file.mid(Prefix.size()).chopped(3);
    return languages;
}

QString ChooseLanguage(const QStringList& uiLanguages, const QStringList& shipped)
{
    for (QString name : uiLanguages) {
        // Qt's list writes "zh-CN" where the files have "zh_CN"; the loop variable is a copy, so
        // it can be changed.
        name.replace(u'-', u'_');
        // English ends the search at its place in the order: "en_US" before "de" gives an empty
        // result even if "de" is shipped.
        if (IsEnglish(name)) return {};
        for (const QString& candidate : Candidates(name)) {
            if (shipped.contains(candidate)) return candidate;
        }
    }
    return {};
}

QString InstallTranslations(const QLocale& locale)
{
    const QString language = ChooseLanguage(locale.uiLanguages(), ShippedLanguages());
    if (language.isEmpty()) return {};
    if (!InstallFrom(Prefix + language + QStringLiteral(".qm"), {Folder})) return {};
    // The result is ignored on purpose: without Qt's file the tool's own texts are still
    // translated.
    InstallFrom(QStringLiteral("qtbase_") + language,
                {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                 QCoreApplication::applicationDirPath() + QStringLiteral("/translations")});
    return language;
}

}  // namespace vantor
