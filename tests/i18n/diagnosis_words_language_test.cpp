// SPDX-License-Identifier: Apache-2.0
// The diagnosis speaks the window's language, while the commands of a fix
// stay exactly as they are typed: a translated sysctl line would not run.
#include <gtest/gtest.h>

#include "language_scope.h"
#include "protocol/diagnosis.h"
#include "report/diagnosis_words.h"
#include "support/diagnosis_samples.h"

namespace vantor {
namespace {

using namespace diagnosis;


TEST(DiagnosisWordsInEachLanguage, WordsTranslatedCommandsAsTyped)
{
    const struct {
        const char* language;
        QString summary;
    } cases[] = {
        {"en", "the kernel's reverse path filter (loose) on eth0 dropped 6 answers"},
        {"de", "der Reverse-Path-Filter des Kernels (locker) auf eth0 verwarf 6 Antworten"},
        {"zh_CN", "内核的反向路径过滤（宽松）在 eth0 上丢弃了 6 个应答"},
    };
    const auto findings = Judge(testing::FilterDropped("eth0", 2, 2, std::nullopt));
    ASSERT_FALSE(findings.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        i18n_test::LanguageScope scope(QString::fromLatin1(c.language));
        const report::FindingWords w = report::Words(findings.front(), 50000, report::Front::Window);
        EXPECT_EQ(w.summary, c.summary);
        ASSERT_GE(w.fix.size(), 2);
        EXPECT_EQ(w.fix[0], "sudo sysctl -w net.ipv4.conf.all.rp_filter=0 net.ipv4.conf.eth0.rp_filter=0");
        EXPECT_TRUE(w.fix.last().contains("net.ipv4.conf.all.rp_filter = 0 ")) << w.fix.last().toStdString();
        EXPECT_TRUE(w.fix.last().contains("/etc/sysctl.d/90-vantor.conf")) << w.fix.last().toStdString();
    }
}

}  // namespace
}  // namespace vantor
