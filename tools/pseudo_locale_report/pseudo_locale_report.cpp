// SPDX-License-Identifier: Apache-2.0
// A report for translators, not a check: with every text 40 % longer, as a
// new language's may well be, which controls still have room and which would
// need a shorter translation. The windows are laid out offscreen.
//   build/tools/pseudo_locale_report/vantor-pseudo-locale-report
#include <QApplication>
#include <QTranslator>
#include <cstdio>

#include "language_scope.h"
#include "shown_texts.h"

namespace vantor {
namespace {

// Every text 40 % longer: the English with accented letters, padded with
// tildes, so a clipped end shows and no letter is taken for another.
class PseudoTranslator : public QTranslator {
public:
    QString translate(const char*, const char* source, const char*, int) const override
    {
        const QString english = QString::fromUtf8(source);
        if (english.isEmpty()) return {};
        QString pseudo;
        for (const QChar c : english) {
            switch (c.unicode()) {
            case u'a': pseudo += u'\u00e4'; break;
            case u'e': pseudo += u'\u00e9'; break;
            case u'o': pseudo += u'\u00f6'; break;
            case u'u': pseudo += u'\u00fc'; break;
            default: pseudo += c;
            }
        }
        const qsizetype extra = (english.size() * 4 + 9) / 10;
        return pseudo + QString(extra, u'~');
    }
    bool isEmpty() const override { return false; }
};

void Report()
{
    PseudoTranslator pseudo;
    QCoreApplication::installTranslator(&pseudo);
    std::printf("Texts 40 %% longer (pseudo-locale): room left in pixels, negative where a text would be cut\n");
    int tight = 0;
    int total = 0;
    for (const ui::DialogTemplate* t : i18n_test::AllTemplates) {
        for (const i18n_test::Shown& s : i18n_test::TemplateTexts(*t)) {
            if (s.text.isEmpty()) continue;
            ++total;
            if (s.width > s.room) ++tight;
            std::printf("  %-8s %-40s %5d  %s\n", s.width > s.room ? "no room" : "room", qPrintable(s.where),
                        s.room - s.width, qPrintable(s.text));
        }
    }
    std::printf("%d of %d texts have room for 40 %% more\n", total - tight, total);
    QCoreApplication::removeTranslator(&pseudo);
}

}  // namespace
}  // namespace vantor

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vantor::Report();
    return 0;
}
