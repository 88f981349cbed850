// SPDX-License-Identifier: Apache-2.0
// The findings in words: the exact fix a person types, the system's own
// codes read right (Windows' bind errors injected), and names from the
// system escaped as a device's texts are.
#include "cli/diagnosis_words.h"
#include "support/diagnosis_samples.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vantor::cli {
namespace {

using namespace diagnosis;

// Facts with nothing in them but a port that could not be bound. The system has to come with the
// code, because the code is the system's own number: 10048 and 10013 are Windows' errors. Leaving
// out `holder` stands for a program that could not be named, and the words then speak of "another
// program".
Facts BindFailed(System system, int code, std::optional<PortHolder> holder = std::nullopt)
{
    Facts f;
    f.system = system;
    f.bindFailure = BindFailure{code};
    f.holder = std::move(holder);
    return f;
}

using testing::FilterDropped;

// A Windows scan that found nothing, with what the firewall answered.
Facts WindowsEmpty(std::optional<bool> blockAll, bool portAllowed, bool groupPolicy = false,
                   std::string program = "C:\\Tools\\Vantor\\bin\\vantor.exe")
{
    // The adapter is up, has a link and is in use, and the scan ran without an answer. That leaves
    // the firewall as the only thing to blame, and the tests below count on exactly one finding.
    Facts f;
    f.system = System::Windows;
    f.adapters = std::vector<AdapterFacts>{{.name = "Ethernet", .up = true, .link = true, .inUse = true}};
    f.scan = {.ran = true};
    // The verdict comes from JudgeWindowsFirewall and is not filled in by hand, so these tests
    // cover the way from the firewall's answers to the words.
    f.firewall = JudgeWindowsFirewall(
        {.currentProfiles = std::vector<WindowsFirewallProfile>{{.enabled = true, .blockAllInbound = blockAll}},
         .groupPolicyOverride = groupPolicy,
         .port = WindowsPortVerdict{.allowed = portAllowed},
         .program = std::move(program)});
    return f;
}

// The installer's rule, as the README gives it for a copy from the zip.
constexpr const char* VantorRule = "netsh advfirewall firewall add rule name=\"Vantor (UDP 50000)\" dir=in action=allow "
                                     "program=\"C:\\Tools\\Vantor\\bin\\vantor.exe\" protocol=UDP localport=50000 remoteip=any "
                                     "profile=any enable=yes";

// Takes each row the whole way, from facts through Judge to Words, and compares the text a person
// reads.
TEST(DiagnosisWords, EachFindingAndItsFix)
{
    // Only the first line of a fix is compared here; the tests below check the further lines for
    // the reverse path filter and the Windows firewall.
    struct Case {
        const char* name;
        Facts facts;
        QString summary;
        QString fix;  // the first line of the fix
    };
    // A scan limited to eth0 while three answers came in through eth1. `choiceGiven` says that the
    // user made that choice, so the fix can speak of `--interface`.
    Facts outside;
    outside.choiceGiven = true;
    outside.adapters = std::vector<AdapterFacts>{{.name = "eth0", .up = true, .link = true, .inUse = true},
                                                 {.name = "eth1", .up = true, .link = true, .answersOutsideChoice = 3}};
    outside.scan = {.ran = true, .kind = ScanKind::OneDevice};
    // The numbers given to FilterDropped are the filter's value for `all` and then the adapter's
    // own; 2 is loose, 1 strict and 0 off. Linux applies the larger of the two, so with 2 and 2
    // both have to be set to 0, while with 0 and 2 or 2 and 0 only the one that is on is named. In
    // a sysctl key the dot separates the parts, so eth0.10 is written eth0/10. Blocking all
    // incoming connections wins over a rule: those rows have the port allowed and are still told
    // about the block.
    const Case cases[] = {
        {"the user's own watch", BindFailed(System::Linux, bind_code::LinuxAddressInUse, PortHolder{"vantor-cli", "watch", 1234}),
         "UDP port 50000 is held by vantor-cli watch (process 1234)", "end it and try again (kill 1234)"},
        {"Windows: the holder ended as Windows ends a process",
         BindFailed(System::Windows, 10048, PortHolder{"vantor-cli.exe", "", 1234}),
         "UDP port 50000 is held by vantor-cli.exe (process 1234)", "end it and try again (taskkill /PID 1234)"},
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
        {"Windows: no rule lets the port in for this program", WindowsEmpty(false, false),
         "Windows Defender Firewall probably drops answers to UDP port 50000: no rule lets them in for this program",
         "run the Vantor installer again: it adds the rules that let the answers in"},
        {"Windows: the rules are Group Policy's", WindowsEmpty(false, false, true),
         "Windows Defender Firewall probably drops answers to UDP port 50000: no rule lets them in for this program",
         "Group Policy decides this PC's firewall rules, so a rule made on the PC changes nothing: ask IT to deploy "
         "this one"},
        {"Windows: block all incoming connections", WindowsEmpty(true, true),
         "Windows Defender Firewall blocks all incoming connections, the answers to UDP port 50000 among them",
         "in Windows Security, Firewall & network protection, open the network marked (active) and untick \"Blocks "
         "all incoming connections\" under Microsoft Defender Firewall"},
        {"Windows: block all, set by Group Policy", WindowsEmpty(true, true, true),
         "Windows Defender Firewall blocks all incoming connections, the answers to UDP port 50000 among them",
         "Group Policy sets it on this PC: ask IT to turn it off for the network the devices are on"},
        {"answers outside the choice", outside, "3 answers came in through eth1, which --interface leaves out",
         "add --interface eth1, or leave --interface out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto findings = Judge(c.facts);
        // Has to hold before front() is called, which is undefined on an empty vector.
        ASSERT_FALSE(findings.empty());
        // Only the first finding is put into words; a row does not fail if Judge has more to say
        // after it.
        const FindingWords w = Words(findings.front(), 50000);
        EXPECT_EQ(w.summary, c.summary);
        ASSERT_FALSE(w.fix.isEmpty());
        EXPECT_EQ(w.fix.first(), c.fix);
        // The reason is not compared, only that there is one.
        EXPECT_FALSE(w.why.isEmpty());
    }
}

TEST(DiagnosisWords, StrictWithADefaultRouteElsewhereNeedsOnlyLooseOnTheAdapter)
{
    // Strict on both, with the default route through wlan0. The adapter's own value is the only
    // one to change: set to 2, it is the larger of 1 and 2, so loose applies on eth0 while `all`
    // stays strict.
    Facts f = FilterDropped("eth0", 1, 1, "wlan0");
    const auto findings = Judge(f);
    ASSERT_EQ(findings.size(), 1u);
    const FindingWords w = Words(findings.front(), 50000);
    EXPECT_EQ(w.summary, "the kernel's reverse path filter (strict) on eth0 dropped 6 answers");
    EXPECT_TRUE(w.why.contains("default route leaves through wlan0")) << w.why.toStdString();
    // The whole fix in order: the command, why loose is enough, and how to keep the setting after
    // a restart. The setting is written with blanks around "=" for the file and without them in
    // the command.
    EXPECT_EQ(w.fix, (QStringList{"sudo sysctl -w net.ipv4.conf.eth0.rp_filter=2",
                                  "(loose mode is enough here: the default route leads back to every sender; the "
                                  "kernel takes the larger of `all` and the adapter's value)",
                                  "(lasts until the next boot; to keep it, put net.ipv4.conf.eth0.rp_filter = 2 in "
                                  "/etc/sysctl.d/90-vantor.conf)"}));
}

// The rule a person or IT types is the installer's, for the very program
// that asked: the window's or the command line's, wherever it was unpacked.
TEST(DiagnosisWords, WindowsFirewallFixIsTheInstallersRule)
{
    // No Group Policy and no block, so the fix may offer a rule made on the PC.
    const auto findings = Judge(WindowsEmpty(false, false));
    ASSERT_EQ(findings.size(), 1u);
    const FindingWords w = Words(findings.front(), 50000);
    // Checked before the lines are taken by number. The first is the advice to run the installer
    // again, the third the rule and the fourth the command that removes rules for the program.
    ASSERT_EQ(w.fix.size(), 4);
    EXPECT_EQ(w.fix[2], VantorRule);
    EXPECT_TRUE(w.fix[3].contains(
        "netsh advfirewall firewall delete rule name=all program=\"C:\\Tools\\Vantor\\bin\\vantor.exe\""))
        << w.fix[3].toStdString();

    // Under Group Policy a rule made on the PC has no effect, so the steps for the PC are left out
    // and two lines remain, the advice and the rule to hand to IT.
    const auto gp = Judge(WindowsEmpty(false, false, true));
    ASSERT_EQ(gp.size(), 1u);
    // The first line is compared with itself, so what this checks is the second line and that
    // there is no third. The wording of the first is in EachFindingAndItsFix.
    EXPECT_EQ(Words(gp.front(), 50000).fix, (QStringList{Words(gp.front(), 50000).fix.first(), VantorRule}));

    // The program is known as the command line by its file name even in capitals, and the rule
    // gets another name for it. The path goes into the rule as it was given, capitals and all, and
    // the quotes around it keep the blank in "Service Tools" in one argument.
    const auto cli = Judge(WindowsEmpty(false, false, false, "D:\\Service Tools\\vantor\\bin\\VANTOR-CLI.EXE"));
    ASSERT_EQ(cli.size(), 1u);
    EXPECT_EQ(Words(cli.front(), 50000).fix[2],
              "netsh advfirewall firewall add rule name=\"Vantor command line (UDP 50000)\" dir=in action=allow "
              "program=\"D:\\Service Tools\\vantor\\bin\\VANTOR-CLI.EXE\" protocol=UDP localport=50000 "
              "remoteip=any profile=any enable=yes");

    // A path that would end the quotes or act on the terminal is escaped.
    const auto odd = Judge(WindowsEmpty(false, false, false, "C:\\a\"b\x1b[2J\\vantor.exe"));
    ASSERT_EQ(odd.size(), 1u);
    // The path is part of more than one line of the fix, so every line is checked. A bare quote
    // would end the program's argument early, and ESC [2J would clear the terminal it is printed
    // on.
    for (const QString& line : Words(odd.front(), 50000).fix) {
        EXPECT_FALSE(line.contains(QChar(0x1b))) << line.toStdString();
        EXPECT_FALSE(line.contains("a\"b")) << line.toStdString();
    }

    // Nothing is blamed on the firewall where it did not answer (Wine), and
    // the report says what it could not learn.
    Facts unknown = WindowsEmpty(false, false);
    // An empty set of answers stands for a firewall that could not be asked. The adapter and the
    // scan stay as they were, so only the missing verdict makes the difference.
    unknown.firewall = JudgeWindowsFirewall({});
    EXPECT_TRUE(Judge(unknown).empty());
    const auto unread = UnreadFacts(unknown);
    // Looked up and not expected to be alone, so other facts may be listed as unread as well.
    ASSERT_NE(std::find(unread.begin(), unread.end(), Unread::FirewallNoVerdict), unread.end());
    EXPECT_EQ(UnreadText(Unread::FirewallNoVerdict, 50000),
              "what Windows Defender Firewall does to UDP port 50000 (it did not answer, or lets it in from some "
              "senders only)");
    // The same gap as a short fixed key, next to the sentence checked above.
    EXPECT_EQ(UnreadKey(Unread::FirewallNoVerdict), "firewall-unjudged");
}

TEST(DiagnosisWords, NamesFromTheSystemAreEscaped)
{
    // ESC [2J clears a terminal when printed. In the summary the escape character has to appear as
    // the four visible characters \x1B, while the rest of the name stays as it is.
    const auto holder = Judge(BindFailed(System::Linux, bind_code::LinuxAddressInUse, PortHolder{"evil\x1b[2J", "", 7}));
    ASSERT_EQ(holder.size(), 1u);
    EXPECT_EQ(Words(holder.front(), 50000).summary, "UDP port 50000 is held by evil\\x1B[2J (process 7)");

    // An adapter name with the sequence that sets a terminal's title, which starts with ESC and
    // ends with BEL, so both control characters are looked for.
    const auto filter = Judge(FilterDropped("eth\x1b]0;x\x07", 2, 2, std::nullopt));
    ASSERT_EQ(filter.size(), 1u);
    const FindingWords w = Words(filter.front(), 50000);
    // The fix is included because the adapter's name is also part of the sysctl key in it.
    for (const QString& line : QStringList{w.summary, w.why} + w.fix) {
        EXPECT_FALSE(line.contains(QChar(0x1b))) << line.toStdString();
        EXPECT_FALSE(line.contains(QChar(0x07))) << line.toStdString();
    }
    // Shows that the name is still there in a readable form; the checks above would pass as well
    // if it had been dropped.
    EXPECT_TRUE(w.summary.contains("eth\\x1B]0;x\\x07")) << w.summary.toStdString();
}

// A hint is the summary, a line break, and the first line of the fix with a pointer to doctor. The
// reason and the other lines of the fix are left to that command.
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
