// SPDX-License-Identifier: Apache-2.0
// Which translation a user's languages get: the first the tool speaks, where
// English, the tool's own, counts as spoken.
#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include "i18n/translations.h"

namespace vantor {
namespace {

TEST(ChooseLanguage, FirstLanguageTheToolSpeaks)
{
    const QStringList shipped{"de", "zh_CN"};
    struct Case {
        QStringList ui;
        const char* chosen;
    };
    const Case cases[] = {
        {{"de"}, "de"},
        {{"de-DE", "de"}, "de"},
        {{"de_AT"}, "de"},  // a region without a file of its own takes its language's
        {{"zh_CN"}, "zh_CN"},
        {{"zh-Hans-CN", "zh-CN", "zh"}, "zh_CN"},  // as Qt lists a Chinese system
        {{"zh_TW"}, ""},      // Traditional Chinese is not shipped: English, not Simplified
        {{"fr_FR", "de"}, "de"},  // the first one spoken, further down the list
        {{"en_US", "de"}, ""},    // English first stays English
        {{"en-GB"}, ""},
        {{"C"}, ""},
        {{}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseLanguage(c.ui, shipped), QString::fromLatin1(c.chosen)) << c.ui.join(u',').toStdString();
    }
}

// The tool's own from the resources, and Qt's for its standard buttons from
// Qt's installation (Debian: qt6-translations-l10n).
TEST(InstallTranslations, LoadsTheToolsAndQtsOwn)
{
    EXPECT_EQ(InstallTranslations(QLocale(QStringLiteral("en_US"))), QString());
    EXPECT_EQ(QCoreApplication::translate("MessageBox", "Error"), "Error");

    EXPECT_EQ(InstallTranslations(QLocale(QStringLiteral("de_DE"))), "de");
    EXPECT_EQ(QCoreApplication::translate("MessageBox", "Error"), "Fehler");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "&Ja");

    // Installed on the application, which owns them: taken away again.
    for (auto* translator : qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

}  // namespace
}  // namespace vantor
