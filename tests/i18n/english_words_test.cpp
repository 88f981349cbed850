// SPDX-License-Identifier: Apache-2.0
// Untranslated, the window says exactly what the CLI says: its own words for
// entry failures and test results are the protocol layer's English, and a
// device's own message is shown as it came in every language.
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "dialogs/dialog_words.h"
#include "language_scope.h"
#include "protocol/reply_format.h"
#include "report/device_text.h"

namespace vantor {
namespace {

TEST(EnglishWords, EntryFailuresAreTheCliSentences)
{
    for (const EntryError error :
         {EntryError::NotAPositiveInteger, EntryError::AddressFormat, EntryError::MaskFormat,
          EntryError::IncorrectPingTarget, EntryError::PingSizeRange, EntryError::PingCountRange}) {
        EXPECT_EQ(dialogs::EntryErrorWords(error), QString::fromLatin1(EntryErrorText(error)));
    }
}

TEST(EnglishWords, PingResultsAreTheCliTexts)
{
    const PingReplyResult results[] = {
        {{}, 0, {}},
        {{}, 1, {}},
        {{}, 100, {}},
        {{}, -5, {}},  // a device may claim anything
        {{}, std::numeric_limits<std::int32_t>::max(), {}},
        {{}, std::nullopt, "Destination unreachable"},
        {{}, std::nullopt, ""},
    };
    for (const PingReplyResult& r : results) {
        EXPECT_EQ(dialogs::PingStatusWords(r), DeviceText(PingStatusText(r)));
    }
}

TEST(EnglishWords, LinkResultsAreTheCliTexts)
{
    LinkReplyResult ready;
    ready.ready = true;
    EXPECT_EQ(dialogs::LinkStatusWords(ready), DeviceText(LinkStatusText(ready)));
    EXPECT_EQ(dialogs::LinkStatusWords({}), DeviceText(LinkStatusText({})));
}

TEST(TranslatedWords, ADevicesMessageIsShownAsItCame)
{
    for (const char* language : i18n_test::Translations) {
        const i18n_test::LanguageScope scope(QString::fromLatin1(language));
        ASSERT_TRUE(scope.loaded());
        // Words a translation has, sent by a device: still the device's.
        const PingReplyResult message{{}, std::nullopt, "please wait"};
        EXPECT_EQ(dialogs::PingStatusWords(message), "please wait") << language;
        const PingReplyResult count{{}, 7, {}};
        EXPECT_NE(dialogs::PingStatusWords(count), "7 packets received") << language;
        EXPECT_TRUE(dialogs::PingStatusWords(count).contains(u'7')) << language;
    }
}

TEST(TranslatedWords, GermanCountsTakeTheirPluralForm)
{
    const i18n_test::LanguageScope scope(QStringLiteral("de"));
    ASSERT_TRUE(scope.loaded());
    EXPECT_EQ(dialogs::PingStatusWords({{}, 1, {}}), QString::fromUtf8("1 Paket erhalten"));
    EXPECT_EQ(dialogs::PingStatusWords({{}, 2, {}}), QString::fromUtf8("2 Pakete erhalten"));
    EXPECT_EQ(dialogs::PingStatusWords({{}, 0, {}}), QString::fromUtf8("0 Pakete erhalten"));
}

}  // namespace
}  // namespace vantor
