// SPDX-License-Identifier: Apache-2.0
// The diagnosis rules over snapshots of a PC: the settings real desktops
// have, each with what a scan saw, and the findings they must give (or not).
#include "protocol/diagnosis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace vantor::diagnosis {
namespace {

// Feeds hand-made snapshots of a PC to the rules and compares the findings. Wired and Healthy
// build a snapshot in which nothing is wrong, and Empty turns it into a scan without devices and
// lets the caller change what the case is about. Judge turns the snapshot into an ordered list of
// findings, while UnreadFacts tells which inputs were missing. On Windows there is a step before
// that: JudgeWindowsFirewall condenses the firewall's answers into the same facts Judge reads, and
// its result is passed through both functions. Many cases come in pairs that share the settings
// and differ in what the scan saw.
AdapterFacts Wired(std::string name, int rpAll = 0, int rpOwn = 0)
{
    // Every adapter made here has index 2, so a snapshot with two of them tells them apart by
    // name. The fields not named keep their defaults.
    return {.name = std::move(name), .index = 2, .up = true, .link = true, .inUse = true, .rpAll = rpAll,
            .rpOwn = rpOwn};
}

// A desktop with one cable to the devices' switch, its filter off, the
// firewall open, a scan that found three devices and a counter that stood.
Facts Healthy()
{
    Facts f;
    // Many cases change this adapter through at(0), so eth0 has to stay first.
    f.adapters = std::vector<AdapterFacts>{Wired("eth0")};
    // Known, with no default adapter: the routes were read and there is no default one. A reverse
    // path filter can therefore already do harm here once a case switches it on.
    f.route = {.known = true, .defaultAdapter = std::nullopt};
    f.holdersReadable = true;
    f.firewall.reading = FirewallReading::Accepts;
    // Before and after are both 10, so no packet was dropped. Cases raise the second number, and
    // the difference becomes the finding's count.
    f.scan = {.ran = true, .devices = 3, .rpDropsBefore = 10, .rpDropsAfter = 10};
    return f;
}

// Takes the devices away before calling change, so a case can still override that along with
// everything else. Each call starts from a new Healthy snapshot, and no case sees another's
// changes.
Facts Empty(std::function<void(Facts&)> change)
{
    Facts f = Healthy();
    f.scan.devices = 0;
    change(f);
    return f;
}

// The defaults fit a finding that was inferred and not counted, so rows without a counter can
// leave both out.
struct Expected {
    FindingKind kind;
    std::string adapter;
    std::uint64_t count = 0;
    bool observed = false;
};

// An empty list is an expectation too: the snapshot must give no finding at all.
struct Case {
    const char* name;
    Facts facts;
    std::vector<Expected> findings;
};

// Rows that need a scan with devices build their facts from Healthy in a lambda called on the
// spot; the others go through Empty.
std::vector<Case> Cases()
{
    using K = FindingKind;
    return {
        {"healthy", Healthy(), {}},
        {"an empty scan with nothing in the way is not blamed on anything", Empty([](Facts&) {}), {}},
        // systemd's default without a default route: the counter saw it.
        {"loose filter, no default route",
         Empty([](Facts& f) {
             f.adapters->at(0).rpAll = 2;
             f.adapters->at(0).rpOwn = 2;
             // 16 after 10 before gives the count of 6, and a counter that moved makes the finding
             // observed.
             f.scan.rpDropsAfter = 16;
         }),
         {{K::ReversePathFilter, "eth0", 6, true}}},
        {"loose filter with a default route lets answers in: no finding",
         [] {
             Facts f = Healthy();
             f.adapters->at(0).rpAll = 2;
             f.adapters->at(0).rpOwn = 2;
             // Loose mode asks only whether the source can be reached through some interface, and
             // a default route makes that true for any address.
             f.route.defaultAdapter = "eth0";
             return f;
         }(),
         {}},
        // A laptop on Wi-Fi with a cable to the devices' switch, RHEL's strict mode.
        {"strict filter, default route on another adapter",
         [] {
             Facts f = Healthy();
             f.adapters->at(0).rpAll = 1;
             f.adapters->at(0).rpOwn = 1;
             f.adapters->push_back(Wired("wlan0", 1, 1));
             // Strict mode wants the route back to the sender to use the adapter the packet came
             // in on. The default route points at wlan0, so answers arriving on eth0 fail the
             // check, and eth0 alone is named; 13 - 10 gives the count of 3.
             f.route.defaultAdapter = "wlan0";
             f.scan.devices = 0;
             f.scan.rpDropsAfter = 13;
             return f;
         }(),
         {{K::ReversePathFilter, "eth0", 3, true}}},
        {"the filter on, but its counter stood while devices answered: no alarm",
         [] {
             // The filter is set as in the first loose case and there is no default route either;
             // three devices and a counter that stood are what clears it.
             Facts f = Healthy();
             f.adapters->at(0).rpAll = 2;
             f.adapters->at(0).rpOwn = 2;
             return f;
         }(),
         {}},
        {"without the counter, an empty scan is explained by what the filter would do",
         Empty([](Facts& f) {
             // The adapter's own 0 does not help, because the larger of the two values counts.
             f.adapters->at(0).rpAll = 2;
             f.adapters->at(0).rpOwn = 0;
             // With both readings gone no difference can be formed, so the finding has count 0 and
             // is not observed.
             f.scan.rpDropsBefore.reset();
             f.scan.rpDropsAfter.reset();
         }),
         {{K::ReversePathFilter, "eth0", 0, false}}},
        {"a rule drops the port and counted it",
         Empty([](Facts& f) {
             f.firewall.reading = FirewallReading::Drops;
             // The firewall's own counter, separate from the filter's: 10 - 4 gives 6, while the
             // filter's stays at 10 and adds no finding.
             f.firewall.droppedBefore = 4;
             f.firewall.droppedAfter = 10;
         }),
         {{K::FirewallDrops, "", 6, true}}},
        {"a stateful default deny",
         Empty([](Facts& f) { f.firewall.reading = FirewallReading::PolicyDrops; }),
         {{K::FirewallProbablyDrops, "", 0, false}}},
        {"a policy drop while devices answered is not what the firewall does to them",
         [] {
             Facts f = Healthy();
             // The same reading with an empty scan gives FirewallProbablyDrops in the row above;
             // here three devices answered.
             f.firewall.reading = FirewallReading::PolicyDrops;
             return f;
         }(),
         {}},
        {"rules that cannot be judged make no finding",
         Empty([](Facts& f) { f.firewall.reading = FirewallReading::Unknown; }), {}},
        {"the only cable without link", Empty([](Facts& f) { f.adapters->at(0).link = false; }),
         {{K::NoLink, "eth0"}}},
        {"an idle Wi-Fi without link beside a working cable is no finding",
         [] {
             Facts f = Healthy();
             f.adapters->push_back(Wired("wlan0"));
             // No adapter was chosen by the user, so one without link beside a working one is
             // taken as idle.
             f.adapters->back().link = false;
             return f;
         }(),
         {}},
        {"a chosen adapter without link is named even when another answered",
         [] {
             Facts f = Healthy();
             // This flag is what turns an adapter without link into a finding here, although eth0
             // still brought in three devices.
             f.choiceGiven = true;
             f.adapters->push_back(Wired("eth1"));
             f.adapters->back().link = false;
             return f;
         }(),
         {{K::NoLink, "eth1"}}},
        {"no adapter up: nothing else is judged",
         Empty([](Facts& f) {
             // The filter and the policy set below would each give a finding on a running adapter;
             // neither may appear beside this one.
             f.adapters->at(0).up = false;
             f.adapters->at(0).rpAll = 2;
             f.firewall.reading = FirewallReading::PolicyDrops;
         }),
         {{K::NoAdapterUp, ""}}},
        {"answers through the adapter the choice leaves out",
         Empty([](Facts& f) {
             f.choiceGiven = true;
             f.adapters->push_back(Wired("eth1"));
             // Not in use while a choice is given means the choice leaves eth1 out. The 3 answers
             // heard there become the finding's count, and as they were seen, it is observed.
             f.adapters->back().inUse = false;
             f.adapters->back().answersOutsideChoice = 3;
         }),
         {{K::AnswersOutsideChoice, "eth1", 3, true}}},
        {"the port held by a watch", Empty([](Facts& f) {
             // The port could not be bound, so no scan ran, and its 0 devices say nothing about
             // the network.
             f.scan.ran = false;
             f.bindFailure = BindFailure{bind_code::LinuxAddressInUse};
             f.holder = PortHolder{"vantor-cli", "watch", 1234};
         }),
         {{K::PortHeld, ""}}},
        {"the port held by a program nobody may look at", Empty([](Facts& f) {
             f.scan.ran = false;
             // No holder is filled in here: the error code alone must be enough to say that the
             // port is held.
             f.holdersReadable = false;
             f.bindFailure = BindFailure{bind_code::LinuxAddressInUse};
         }),
         {{K::PortHeld, ""}}},
        {"Windows 10013: a reserved range", Empty([](Facts& f) {
             // The system has to be set along with the code, as access denied means PortReserved
             // on Windows but BindRefused on Linux.
             f.system = System::Windows;
             f.scan.ran = false;
             f.bindFailure = BindFailure{bind_code::WindowsAccessDenied};
         }),
         {{K::PortReserved, ""}}},
        {"Windows 10048: in use", Empty([](Facts& f) {
             f.system = System::Windows;
             f.scan.ran = false;
             f.bindFailure = BindFailure{bind_code::WindowsAddressInUse};
         }),
         {{K::PortHeld, ""}}},
        {"Linux 13 is the system's own reason, not a reserved range", Empty([](Facts& f) {
             f.scan.ran = false;
             f.bindFailure = BindFailure{bind_code::LinuxAccessDenied};
         }),
         {{K::BindRefused, ""}}},
        {"firewall before filter: the order a report gives them",
         Empty([](Facts& f) {
             f.adapters->at(0).rpAll = 1;
             f.adapters->at(0).rpOwn = 1;
             f.scan.rpDropsAfter = 11;
             // No drop counts are set, so the firewall finding has count 0 and is not observed,
             // and it still comes before the filter's counted one (11 - 10 = 1).
             f.firewall.reading = FirewallReading::Drops;
         }),
         {{K::FirewallDrops, ""}, {K::ReversePathFilter, "eth0", 1, true}}},
    };
}

TEST(Diagnosis, FindingsForEachSnapshot)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::vector<Finding> got = Judge(c.facts);
        // Stops the test here if the lengths differ, because the loop indexes both lists. Findings
        // are compared by position, so their order is part of what is checked.
        ASSERT_EQ(got.size(), c.findings.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].kind, c.findings[i].kind) << i;
            EXPECT_EQ(got[i].adapter, c.findings[i].adapter) << i;
            EXPECT_EQ(got[i].count, c.findings[i].count) << i;
            EXPECT_EQ(got[i].observed, c.findings[i].observed) << i;
        }
    }
}

// The kernel uses the larger of `all` and the adapter's own value (2, loose,
// outweighs 1, strict), so the narrowest fix touches only what it must.
TEST(Diagnosis, FilterFixLowersOnlyWhatIsTooHigh)
{
    // The target is the value the filter should end up with: 0 without a default route, 2 with one
    // on another adapter. The two flags say which settings must change for that. With both at 2
    // and target 0, each has to go down, as the larger one counts.
    struct Row {
        const char* name;
        int all, own;
        std::optional<std::string> defaultAdapter;
        int target;
        // Despite the name, lowerOwn can mean raising: in the wlan0 rows the adapter's own value
        // goes from 1 or 0 up to 2. max(1, 2) is then 2, and the setting for all adapters can stay
        // at 1.
        bool lowerAll, lowerOwn;
    };
    const Row rows[] = {
        {"systemd: both loose, no default route", 2, 2, std::nullopt, 0, true, true},
        {"only all is on", 2, 0, std::nullopt, 0, true, false},
        {"only the adapter is on", 0, 1, std::nullopt, 0, false, true},
        {"strict with a default route elsewhere: the adapter's loose 2 outweighs all's 1", 1, 1, "wlan0", 2, false,
         true},
        {"all strict, adapter off, default route elsewhere", 1, 0, "wlan0", 2, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Facts snapshot = Empty([&](Facts& f) {
            f.adapters->at(0).rpAll = r.all;
            f.adapters->at(0).rpOwn = r.own;
            f.route.defaultAdapter = r.defaultAdapter;
            // The default route must name an adapter that is in the snapshot. It is added at the
            // back, so eth0 stays at index 0.
            if (r.defaultAdapter) f.adapters->push_back(Wired(*r.defaultAdapter, r.all, 0));
            // Two drops over the 10 before, so the filter is seen at work and Judge reports it in
            // every row.
            f.scan.rpDropsAfter = 12;
        });
        const auto found = Judge(snapshot);
        ASSERT_FALSE(found.empty());
        // The rp values are filled for this kind of finding, so the kind is settled before they
        // are read.
        ASSERT_EQ(found[0].kind, FindingKind::ReversePathFilter);
        EXPECT_EQ(found[0].adapter, "eth0");
        EXPECT_EQ(found[0].rp.effective, std::max(r.all, r.own));
        EXPECT_EQ(found[0].rp.target, r.target);
        EXPECT_EQ(found[0].rp.lowerAll, r.lowerAll);
        EXPECT_EQ(found[0].rp.lowerOwn, r.lowerOwn);
    }
}

TEST(Diagnosis, WhatCouldNotBeReadIsNamed)
{
    Facts f = Healthy();
    EXPECT_TRUE(UnreadFacts(f).empty());
    // The four lines from here each take away one source of facts, and UnreadFacts must name all
    // four, in its own order and not the one in which they were lost.
    f.firewall.reading = FirewallReading::NotReadable;
    f.holdersReadable = false;
    f.scan.rpDropsAfter.reset();
    f.adapters->at(0).rpOwn.reset();
    EXPECT_EQ(UnreadFacts(f), (std::vector<Unread>{Unread::ReversePathFilter, Unread::FilterCounter,
                                                    Unread::FirewallNotReadable, Unread::PortHolders}));
    // Windows has no such filter: its absence is nothing unread.
    f.system = System::Windows;
    // The filter value and its counter are still missing from before, yet neither is listed now.
    // The holders stay unreadable and stay listed.
    f.firewall.reading = FirewallReading::NotInstalled;
    EXPECT_EQ(UnreadFacts(f), (std::vector<Unread>{Unread::FirewallNoTool, Unread::PortHolders}));
}

// A single sign is enough: a second argument of 1 instead of 0, a filter counter that rose from 5
// to 7, or no devices. Each copy changes just one of them.
TEST(Diagnosis, ChecksRunOnlyAfterAScanThatLostSomething)
{
    ScanFacts healthy{.ran = true, .devices = 2, .rpDropsBefore = 5, .rpDropsAfter = 5};
    EXPECT_FALSE(ScanNeedsChecks(healthy, 0));
    EXPECT_TRUE(ScanNeedsChecks(healthy, 1));
    ScanFacts dropped = healthy;
    dropped.rpDropsAfter = 7;
    EXPECT_TRUE(ScanNeedsChecks(dropped, 0));
    ScanFacts empty = healthy;
    empty.devices = 0;
    EXPECT_TRUE(ScanNeedsChecks(empty, 0));
}

TEST(Diagnosis, SysctlKeyOfAVlanAdapter)
{
    EXPECT_EQ(SysctlAdapterKey("eth0"), "eth0");
    // In a sysctl key the dot separates the parts, so a dot inside an adapter name is written as a
    // slash.
    EXPECT_EQ(SysctlAdapterKey("eth0.10"), "eth0/10");
}

// Windows Defender Firewall's answers, as its calls might give them, and the
// verdict each must read as. Unknown wherever a missing answer could change
// it: Wine answers "not implemented" to all of them.
TEST(Diagnosis, WindowsFirewallVerdictFromItsAnswers)
{
    using P = WindowsFirewallProfile;
    const WindowsPortVerdict allowed{.allowed = true};
    const WindowsPortVerdict notAllowed{.allowed = false};
    // Allowed, but not from everywhere: the devices may or may not be among the permitted
    // addresses, so this must read as Unknown.
    const WindowsPortVerdict restricted{.allowed = true, .restricted = true};
    // Both fields are spelled out because one left out means not read, which is different from
    // false. P{} and P{.enabled = true} in the rows rely on that.
    const P on{.enabled = true, .blockAllInbound = false};
    const P off{.enabled = false, .blockAllInbound = false};
    const P blocking{.enabled = true, .blockAllInbound = true};
    // The rows pin down a precedence. Block-all in an enabled profile decides first, even if
    // another profile is incomplete. Otherwise a gap in a profile, or no profile at all, gives
    // Unknown. If every profile is off, the port's answer is not needed; if one is on, that answer
    // decides.
    struct Row {
        const char* name;
        WindowsFirewallAnswers answers;
        FirewallReading reading;
        WindowsBlock block;
        std::optional<FindingKind> finding;  // of a scan that found nothing
    };
    const Row rows[] = {
        {"every call failed", {}, FirewallReading::Unknown, WindowsBlock::None, std::nullopt},
        {"no current profile", {.currentProfiles = std::vector<P>{}, .port = notAllowed}, FirewallReading::Unknown,
         WindowsBlock::None, std::nullopt},
        {"off in every current profile", {.currentProfiles = std::vector<P>{off, off}, .port = notAllowed},
         FirewallReading::Accepts, WindowsBlock::None, std::nullopt},
        {"off, and the port's call failed", {.currentProfiles = std::vector<P>{off}}, FirewallReading::Accepts,
         WindowsBlock::None, std::nullopt},
        {"whether it is on in one profile is unknown", {.currentProfiles = std::vector<P>{off, P{}}, .port = allowed},
         FirewallReading::Unknown, WindowsBlock::None, std::nullopt},
        {"on, the port allowed", {.currentProfiles = std::vector<P>{on}, .port = allowed}, FirewallReading::Accepts,
         WindowsBlock::None, std::nullopt},
        {"on, the port not allowed for this program", {.currentProfiles = std::vector<P>{on}, .port = notAllowed},
         FirewallReading::PolicyDrops, WindowsBlock::PortNotAllowed, FindingKind::FirewallProbablyDrops},
        {"on in one of two profiles, the port not allowed",
         {.currentProfiles = std::vector<P>{off, on}, .port = notAllowed}, FirewallReading::PolicyDrops,
         WindowsBlock::PortNotAllowed, FindingKind::FirewallProbablyDrops},
        {"on, the port's call failed", {.currentProfiles = std::vector<P>{on}}, FirewallReading::Unknown,
         WindowsBlock::None, std::nullopt},
        {"allowed from some remote addresses only", {.currentProfiles = std::vector<P>{on}, .port = restricted},
         FirewallReading::Unknown, WindowsBlock::None, std::nullopt},
        {"block-all outweighs an allowed port", {.currentProfiles = std::vector<P>{on, blocking}, .port = allowed},
         FirewallReading::Drops, WindowsBlock::BlockAllInbound, FindingKind::FirewallDrops},
        {"block-all in a profile whose firewall is off counts for nothing",
         {.currentProfiles = std::vector<P>{P{.enabled = false, .blockAllInbound = true}}, .port = notAllowed},
         FirewallReading::Accepts, WindowsBlock::None, std::nullopt},
        {"block-all unknown, the port allowed",
         {.currentProfiles = std::vector<P>{P{.enabled = true}}, .port = allowed}, FirewallReading::Unknown,
         WindowsBlock::None, std::nullopt},
        {"block-all unknown in one profile, known in another",
         {.currentProfiles = std::vector<P>{P{.enabled = true}, blocking}}, FirewallReading::Drops,
         WindowsBlock::BlockAllInbound, FindingKind::FirewallDrops},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A copy, as the rows are const; the path is set here because it must come through
        // unchanged whatever the verdict.
        WindowsFirewallAnswers answers = r.answers;
        answers.program = "C:\\Tools\\Vantor\\bin\\vantor.exe";
        const FirewallFacts fw = JudgeWindowsFirewall(answers);
        EXPECT_EQ(fw.manager, FirewallManager::WindowsDefender);
        EXPECT_EQ(fw.reading, r.reading);
        EXPECT_EQ(fw.windowsBlock, r.block);
        EXPECT_EQ(fw.program, answers.program);

        // Removes the Linux filter's values and counters and keeps eth0 up with link, so the
        // firewall is the one thing left that could explain the empty scan.
        Facts snapshot = Empty([&](Facts& f) {
            f.system = System::Windows;
            f.adapters->at(0).rpAll.reset();
            f.adapters->at(0).rpOwn.reset();
            f.scan.rpDropsBefore.reset();
            f.scan.rpDropsAfter.reset();
            f.firewall = fw;
        });
        const auto found = Judge(snapshot);
        if (!r.finding) {
            EXPECT_TRUE(found.empty());
        } else {
            // Exactly one finding, checked before found[0] is read.
            ASSERT_EQ(found.size(), 1u);
            EXPECT_EQ(found[0].kind, *r.finding);
            EXPECT_EQ(found[0].system, System::Windows);
            EXPECT_EQ(found[0].firewall.windowsBlock, r.block);
            EXPECT_FALSE(found[0].observed);  // the firewall keeps no count Vantor can read
        }
        const auto unread = UnreadFacts(snapshot);
        const bool unjudged = std::find(unread.begin(), unread.end(), Unread::FirewallNoVerdict) != unread.end();
        // Checked in both directions: an Unknown reading gives no finding but must be listed as
        // missing a verdict, and a reading that was judged must not be listed.
        EXPECT_EQ(unjudged, r.reading == FirewallReading::Unknown);
    }
}

TEST(Diagnosis, WindowsFirewallUnderGroupPolicy)
{
    // The override travels beside the verdict and does not change it: an enabled profile and a
    // port not allowed read as PolicyDrops, as they do without it.
    const FirewallFacts fw = JudgeWindowsFirewall(
        {.currentProfiles = std::vector<WindowsFirewallProfile>{{.enabled = true, .blockAllInbound = false}},
         .groupPolicyOverride = true,
         .port = WindowsPortVerdict{.allowed = false}});
    EXPECT_EQ(fw.reading, FirewallReading::PolicyDrops);
    EXPECT_TRUE(fw.groupPolicy);
    // A healthy scan is not blamed on what the firewall would do.
    Facts healthy = Healthy();
    // Three devices answered in this snapshot; the same reading after an empty scan gives
    // FirewallProbablyDrops in the table above.
    healthy.system = System::Windows;
    healthy.firewall = fw;
    EXPECT_TRUE(Judge(healthy).empty());
}

}  // namespace
}  // namespace vantor::diagnosis
