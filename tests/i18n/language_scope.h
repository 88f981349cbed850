// SPDX-License-Identifier: Apache-2.0
// What the translation tests share: the shipped languages, one of them
// installed for the length of a scope, and every template of the window.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <memory>

#include "app/about_dialog_template.h"
#include "app/main_window_template.h"
#include "dialogs/link_test_dialog_template.h"
#include "dialogs/password_dialog_template.h"
#include "dialogs/ping_test_dialog_template.h"
#include "dialogs/set_address_dialog_template.h"
#include "dialogs/version_dialog_template.h"
#include "i18n/translations.h"
#include "ui/dialog_template.h"

namespace vantor::i18n_test {

inline const ui::DialogTemplate* const AllTemplates[] = {
    &ui::templates::AboutDialog,      &ui::templates::MainWindow,     &ui::templates::VersionDialog,
    &ui::templates::PingTestDialog,   &ui::templates::SetAddressDialog, &ui::templates::LinkTestDialog,
    &ui::templates::PasswordDialog,
};

// The shipped translations, as a test of their own checks (ShippedLanguages
// reads them from the resources, which a test's parameters cannot wait for).
inline const char* const Translations[] = {"de", "zh_CN"};
// English, the tool's own, first; then every shipped translation.
inline const char* const EveryLanguage[] = {"en", "de", "zh_CN"};

// The tool's translation into that language installed while it lives; for
// English none. Qt's own are left out: they belong to Qt's dialogs, not to
// the controls measured here.
class LanguageScope {
public:
    explicit LanguageScope(const QString& language)
    {
        if (language == u"en") return;
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(QStringLiteral(":/i18n/vantor_%1.qm").arg(language))) return;
        QCoreApplication::installTranslator(translator.get());
        translator_ = std::move(translator);
    }
    ~LanguageScope()
    {
        if (translator_) QCoreApplication::removeTranslator(translator_.get());
    }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

    bool loaded() const { return translator_ != nullptr; }

private:
    std::unique_ptr<QTranslator> translator_;
};

}  // namespace vantor::i18n_test
