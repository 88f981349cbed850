// SPDX-License-Identifier: Apache-2.0
// The shipped translations as a translator hands them in: complete, each in
// the language's own words, with the placeholders and keyboard mnemonics of
// its English source; and the window shows them where the texts are marked.
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "language_scope.h"
#include "shown_texts.h"
#include "ui/dialog_layout.h"

namespace vantor {
namespace {

struct Message {
    QString context;
    QString source;
    QStringList translations;  // one, or each plural form
    QString type;              // "" when finished, "unfinished", "vanished", "obsolete"
    bool plural = false;
};

// The text of an element of a .ts file, where a carriage return is written
// as <byte value="xd"/>.
QString ReadText(QXmlStreamReader& xml)
{
    QString text;
    const QString end = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters()) text += xml.text();
        if (xml.isStartElement() && xml.name() == u"byte") {
            text += QChar(xml.attributes().value(QLatin1String("value")).toString().toUInt(nullptr, 16));
        }
        if (xml.isEndElement() && xml.name() == end) break;
    }
    return text;
}

std::vector<Message> ReadTsFile(const QString& language)
{
    const QString path = QStringLiteral(VANTOR_TS_DIR "/vantor_%1.ts").arg(language);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::vector<Message> messages;
    QXmlStreamReader xml(&file);
    QString context;
    bool plural = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            plural = xml.attributes().value(QLatin1String("numerus")) == u"yes";
            messages.push_back({context, {}, {}, {}, plural});
        } else if (xml.name() == u"source") {
            messages.back().source = ReadText(xml);
        } else if (xml.name() == u"translation") {
            messages.back().type = xml.attributes().value(QLatin1String("type")).toString();
            if (!plural) messages.back().translations << ReadText(xml);
        } else if (xml.name() == u"numerusform") {
            messages.back().translations << ReadText(xml);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return messages;
}

// Texts a language keeps as English has them: names and numbers, and words
// that language writes the same way. Each with its reason.
const std::pair<const char*, const char*> SameAsEnglish[] = {
    {"de", "OK"},          // German buttons say OK
    {"de", "Status"},      // the German word is the same
    {"de", "Version:%1"},  // the German word is the same
};

bool MayStayEnglish(const QString& language, const QString& source)
{
    for (const auto& [lang, text] : SameAsEnglish) {
        if (language == QLatin1String(lang) && source == QString::fromUtf8(text)) return true;
    }
    return false;
}

QSet<QString> Placeholders(const QString& text)
{
    QSet<QString> found;
    static const QRegularExpression placeholder(QStringLiteral("%(\\d+|n)"));
    for (const auto& m : placeholder.globalMatch(text)) found << m.captured();
    return found;
}

bool HasMnemonic(const QString& text)
{
    static const QRegularExpression mnemonic(QStringLiteral("&[^& ]"));
    return text.contains(mnemonic);
}

class EachTranslation : public testing::TestWithParam<const char*> {
protected:
    const QString language = QString::fromLatin1(GetParam());
    const std::vector<Message> messages = ReadTsFile(language);
};

TEST_P(EachTranslation, IsCompleteInItsOwnWords)
{
    ASSERT_FALSE(messages.empty());
    const int pluralForms = language == u"zh_CN" ? 1 : 2;
    for (const Message& m : messages) {
        if (m.type == u"vanished" || m.type == u"obsolete") continue;
        SCOPED_TRACE(m.context.toStdString() + ": " + m.source.toStdString());
        EXPECT_NE(m.type, "unfinished");
        ASSERT_FALSE(m.translations.isEmpty());
        EXPECT_EQ(m.translations.size(), m.plural ? pluralForms : 1);
        for (const QString& t : m.translations) {
            EXPECT_FALSE(t.trimmed().isEmpty());
            EXPECT_EQ(Placeholders(t), Placeholders(m.source)) << t.toStdString();
            EXPECT_EQ(HasMnemonic(t), HasMnemonic(m.source)) << t.toStdString();
            if (!MayStayEnglish(language, m.source)) {
                EXPECT_NE(t, m.source) << "left in English";
            }
        }
    }
}

// The allow-list names only texts that are there, kept as English.
TEST_P(EachTranslation, KeepsEnglishOnlyWhereAllowed)
{
    for (const auto& [lang, text] : SameAsEnglish) {
        if (language != QLatin1String(lang)) continue;
        const QString source = QString::fromUtf8(text);
        const bool found = std::any_of(messages.begin(), messages.end(), [&](const Message& m) {
            return m.source == source && m.translations == QStringList{source};
        });
        EXPECT_TRUE(found) << text;
    }
}

// Every text of every template, with the template it belongs to: captions,
// controls and the device list's headings.
std::vector<std::pair<const ui::DialogTemplate*, const char*>> EveryTemplateText()
{
    std::vector<std::pair<const ui::DialogTemplate*, const char*>> all;
    for (const ui::DialogTemplate* t : i18n_test::AllTemplates) {
        all.emplace_back(t, t->caption);
        for (const ui::ControlTemplate& c : t->controls) all.emplace_back(t, c.text);
        if (t == &ui::templates::MainWindow) {
            for (const auto& column : ui::templates::main_window::DeviceListColumns) all.emplace_back(t, column.heading);
        }
    }
    return all;
}

// Every template's texts are marked in the context the template names, so
// the window shows them translated.
TEST_P(EachTranslation, ReachesEveryTemplateText)
{
    const i18n_test::LanguageScope scope(language);
    ASSERT_TRUE(scope.loaded());
    for (const auto& [t, text] : EveryTemplateText()) {
        const QString english = QString::fromUtf8(text);
        // Numbers stay as they are.
        if (english.isEmpty() || english.contains(QRegularExpression(QStringLiteral("^[0-9%]*$")))) continue;
        if (MayStayEnglish(language, english)) continue;
        EXPECT_NE(ui::TemplateText(*t, text), i18n_test::EnglishText(text)) << t->context << ": " << text;
    }
}

// Latin words a Chinese window keeps: names of things, protocols and the
// tool, which Chinese technical writing leaves as they are.
const char* const ChineseKeepsLatin[] = {"IP", "PC", "MAC", "QX9400", "Qx9400", "Vantor", "Ping", "ICMP", "DHCP", "FIXED"};

// The Chinese window in Chinese words and punctuation: a label says 网桥,
// not "Bridge", and ends in a full-width colon, as the rest of its text is
// full width. Every template text as the window shows it.
TEST(ChineseWindow, SpeaksChineseWithFullWidthPunctuation)
{
    const i18n_test::LanguageScope scope(QStringLiteral("zh_CN"));
    ASSERT_TRUE(scope.loaded());
    static const QRegularExpression latinWord(QStringLiteral("[A-Za-z][A-Za-z0-9]*"));
    QSet<QString> allowed;
    for (const char* word : ChineseKeepsLatin) allowed << QString::fromLatin1(word);
    int seen = 0;
    for (const auto& [t, text] : EveryTemplateText()) {
        if (text == nullptr || *text == '\0') continue;
        // A mnemonic's letter in brackets is Latin by nature.
        QString shown = ui::TemplateText(*t, text);
        shown.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
        SCOPED_TRACE(std::string(t->context) + ": " + text + " -> " + shown.toStdString());
        ++seen;
        EXPECT_FALSE(shown.contains(u':')) << "an ASCII colon";
        for (const auto& m : latinWord.globalMatch(shown)) {
            EXPECT_TRUE(allowed.contains(m.captured())) << "left in English: " << m.captured().toStdString();
        }
    }
    EXPECT_GT(seen, 30);
}

INSTANTIATE_TEST_SUITE_P(Languages, EachTranslation, testing::ValuesIn(i18n_test::Translations),
                         [](const testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
}  // namespace vantor
