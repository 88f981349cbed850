// SPDX-License-Identifier: Apache-2.0
// The findings in words: the exact fix a person types, the system's own
// codes read right (Windows' bind errors injected), and names from the
// system escaped as a device's texts are.
#include "cli/diagnosis_words.h"
#include "support/diagnosis_samples.h"

#include <gtest/gtest.h>

namespace vantor::cli {
namespace {

using namespace diagnosis;

Facts BindFailed(System system, int code, std::optional<PortHolder> holder = std::nullopt)
{
    Facts f;
    f.system = system;
    f.bindFailure = BindFailure{code};
    f.holder = std::move(holder);
    return f;
}

using testing::FilterDropped;

TEST(DiagnosisWords, EachFindingAndItsFix)
{
    struct Case {
        const char* name;
        Facts facts;
        QString summary;
        QString fix;  // the first line of the fix
    };
    Facts outside;
    outside.choiceGiven = true;
    outside.adapters = std::vector<AdapterFacts>{{.name = "eth0", .up = true, .link = true, .inUse = true},
                                                 {.name = "eth1", .up = true, .link = true, .answersOutsideChoice = 3}};
    outside.scan = {.ran = true, .kind = ScanKind::OneDevice};
    const Case cases[] = {
        {"the user's own watch", BindFailed(System::Linux, bind_code::LinuxAddressInUse, PortHolder{"vantor-cli", "watch", 1234}),
         "UDP port 50000 is held by vantor-cli watch (process 1234)", "end it and try again (kill 1234)"},
        {"Windows 10013: a reserved range, not another program", BindFailed(System::Windows, 10013),
         "UDP port 50000 lies in a range Windows reserved (error 10013)",
         "netsh int ipv4 show excludedportrange protocol=udp"},
        {"Windows 10048: in use, holder unknown", BindFailed(System::Windows, 10048),
         "UDP port 50000 is in use by another program",
         "close that program (another Vantor, perhaps) and try again; sudo ss -ulpn 'sport = :50000' names it on "
         "Linux, netstat -abno -p udp on Windows"},
        {"loose, no default route: both off", FilterDropped("eth0", 2, 2, std::nullopt),
         "the kernel's reverse path filter (loose) on eth0 dropped 6 answers",
         "sudo sysctl -w net.ipv4.conf.all.rp_filter=0 net.ipv4.conf.eth0.rp_filter=0"},
        {"only the adapter's own is on", FilterDropped("eth0", 0, 2, std::nullopt),
         "the kernel's reverse path filter (loose) on eth0 dropped 6 answers",
         "sudo sysctl -w net.ipv4.conf.eth0.rp_filter=0"},
        {"only all is on: the adapter's own stays", FilterDropped("eth0", 2, 0, std::nullopt),
         "the kernel's reverse path filter (loose) on eth0 dropped 6 answers",
         "sudo sysctl -w net.ipv4.conf.all.rp_filter=0"},
        {"a VLAN adapter's sysctl key", FilterDropped("eth0.10", 2, 2, std::nullopt),
         "the kernel's reverse path filter (loose) on eth0.10 dropped 6 answers",
         "sudo sysctl -w net.ipv4.conf.all.rp_filter=0 net.ipv4.conf.eth0/10.rp_filter=0"},
        {"answers outside the choice", outside, "3 answers came in through eth1, which --interface leaves out",
         "add --interface eth1, or leave --interface out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto findings = Judge(c.facts);
        ASSERT_FALSE(findings.empty());
        const FindingWords w = Words(findings.front(), 50000);
        EXPECT_EQ(w.summary, c.summary);
        ASSERT_FALSE(w.fix.isEmpty());
        EXPECT_EQ(w.fix.first(), c.fix);
        EXPECT_FALSE(w.why.isEmpty());
    }
}

TEST(DiagnosisWords, StrictWithADefaultRouteElsewhereNeedsOnlyLooseOnTheAdapter)
{
    Facts f = FilterDropped("eth0", 1, 1, "wlan0");
    const auto findings = Judge(f);
    ASSERT_EQ(findings.size(), 1u);
    const FindingWords w = Words(findings.front(), 50000);
    EXPECT_EQ(w.summary, "the kernel's reverse path filter (strict) on eth0 dropped 6 answers");
    EXPECT_TRUE(w.why.contains("default route leaves through wlan0")) << w.why.toStdString();
    EXPECT_EQ(w.fix, (QStringList{"sudo sysctl -w net.ipv4.conf.eth0.rp_filter=2",
                                  "(loose mode is enough here: the default route leads back to every sender; the "
                                  "kernel takes the larger of `all` and the adapter's value)",
                                  "(lasts until the next boot; to keep it, put net.ipv4.conf.eth0.rp_filter = 2 in "
                                  "/etc/sysctl.d/90-vantor.conf)"}));
}

TEST(DiagnosisWords, NamesFromTheSystemAreEscaped)
{
    const auto holder = Judge(BindFailed(System::Linux, bind_code::LinuxAddressInUse, PortHolder{"evil\x1b[2J", "", 7}));
    ASSERT_EQ(holder.size(), 1u);
    EXPECT_EQ(Words(holder.front(), 50000).summary, "UDP port 50000 is held by evil\\x1B[2J (process 7)");

    const auto filter = Judge(FilterDropped("eth\x1b]0;x\x07", 2, 2, std::nullopt));
    ASSERT_EQ(filter.size(), 1u);
    const FindingWords w = Words(filter.front(), 50000);
    for (const QString& line : QStringList{w.summary, w.why} + w.fix) {
        EXPECT_FALSE(line.contains(QChar(0x1b))) << line.toStdString();
        EXPECT_FALSE(line.contains(QChar(0x07))) << line.toStdString();
    }
    EXPECT_TRUE(w.summary.contains("eth\\x1B]0;x\\x07")) << w.summary.toStdString();
}

TEST(DiagnosisWords, AHintIsTwoLinesAtMost)
{
    const auto findings = Judge(FilterDropped("eth0", 2, 2, std::nullopt));
    ASSERT_FALSE(findings.empty());
    EXPECT_EQ(Hint(findings.front(), 50000),
              "the kernel's reverse path filter (loose) on eth0 dropped 6 answers\n"
              "fix: sudo sysctl -w net.ipv4.conf.all.rp_filter=0 net.ipv4.conf.eth0.rp_filter=0 (vantor-cli doctor "
              "tells more)");
}

}  // namespace
}  // namespace vantor::cli
