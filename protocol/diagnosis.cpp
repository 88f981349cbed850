// SPDX-License-Identifier: Apache-2.0
#include "diagnosis.h"

#include <algorithm>
#include <iterator>

namespace vantor::diagnosis {

std::optional<int> EffectiveReversePathFilter(const AdapterFacts& adapter)
{
    if (!adapter.rpAll || !adapter.rpOwn) return std::nullopt;
    return std::max(*adapter.rpAll, *adapter.rpOwn);
}

std::string SysctlAdapterKey(const std::string& adapter)
{
    std::string key = adapter;
    std::replace(key.begin(), key.end(), '.', '/');
    return key;
}

namespace {

std::optional<std::uint64_t> Rise(const std::optional<std::uint64_t>& before, const std::optional<std::uint64_t>& after)
{
    if (!before || !after) return std::nullopt;
    return *after >= *before ? *after - *before : 0;
}

// The devices a run wanted did not all come: nothing at all answered, or the
// one device asked for did not.
bool SomethingMissing(const ScanFacts& scan)
{
    return !scan.ran || scan.devices == 0;
}

std::optional<Finding> BindFinding(const Facts& facts)
{
    if (!facts.bindFailure) return std::nullopt;
    Finding f;
    f.systemError = facts.bindFailure->code;
    const int code = facts.bindFailure->code;
    const bool windows = facts.system == System::Windows;
    const bool inUse = windows ? code == bind_code::WindowsAddressInUse : code == bind_code::LinuxAddressInUse;
    if (facts.holder) {
        f.kind = FindingKind::PortHeld;
        f.holder = facts.holder;
    } else if (inUse) {
        f.kind = FindingKind::PortHeld;
    } else if (windows && code == bind_code::WindowsAccessDenied) {
        f.kind = FindingKind::PortReserved;
    } else {
        f.kind = FindingKind::BindRefused;
    }
    return f;
}

void AdapterFindings(const Facts& facts, std::vector<Finding>& findings)
{
    if (!facts.adapters) return;
    const auto& adapters = *facts.adapters;
    const bool anyUp = std::any_of(adapters.begin(), adapters.end(), [](const AdapterFacts& a) { return a.up; });
    if (!anyUp) {
        findings.push_back({.kind = FindingKind::NoAdapterUp});
        return;
    }
    std::vector<const AdapterFacts*> linkless;
    bool anyLinked = false;
    for (const AdapterFacts& a : adapters) {
        if (!a.inUse || !a.up) continue;
        if (a.link == false) {
            linkless.push_back(&a);
        } else {
            anyLinked = true;
        }
    }
    // A laptop's idle Wi-Fi has no link either: named only where it is what
    // the run had to go through, or where devices are missing.
    if (!facts.choiceGiven && anyLinked && !SomethingMissing(facts.scan)) return;
    for (const AdapterFacts* a : linkless) findings.push_back({.kind = FindingKind::NoLink, .adapter = a->name});
}

void FirewallFindings(const Facts& facts, std::vector<Finding>& findings)
{
    const FirewallFacts& fw = facts.firewall;
    const auto rise = Rise(fw.droppedBefore, fw.droppedAfter);
    const bool observed = rise && *rise > 0;
    if (!observed && !SomethingMissing(facts.scan)) return;
    if (fw.reading != FirewallReading::Drops && fw.reading != FirewallReading::PolicyDrops) return;
    Finding& f = findings.emplace_back();
    f.firewall = fw;
    if (fw.reading == FirewallReading::Drops) {
        f.kind = FindingKind::FirewallDrops;
        f.count = rise.value_or(0);
        f.observed = observed;
    } else {
        f.kind = FindingKind::FirewallProbablyDrops;
    }
}

// Whether the filter's mode drops an answer from a subnet the PC has no
// route of its own to: strict unless the route back leaves by this very
// adapter, loose unless there is a route at all (the default one).
bool FilterDrops(int mode, const AdapterFacts& adapter, const RouteFacts& route)
{
    if (mode == 1) return !route.known || route.defaultAdapter != adapter.name;
    if (mode >= 2) return !route.known || !route.defaultAdapter;
    return false;
}

RpFix FixFor(const AdapterFacts& adapter, int effective, const RouteFacts& route)
{
    RpFix fix;
    fix.effective = effective;
    fix.defaultAdapter = route.defaultAdapter;
    // Loose mode lets in what any route leads back to: where a default
    // route exists that is enough, and the PC keeps the filter. The kernel
    // takes the larger number, so the adapter's own 2 outweighs a strict
    // `all`; turning it off needs both at 0.
    fix.target = route.known && route.defaultAdapter ? 2 : 0;
    if (fix.target == 2) {
        fix.lowerOwn = true;
    } else {
        fix.lowerAll = adapter.rpAll.value_or(0) > 0;
        fix.lowerOwn = adapter.rpOwn.value_or(0) > 0;
    }
    return fix;
}

void ReversePathFindings(const Facts& facts, std::vector<Finding>& findings)
{
    if (!facts.adapters) return;
    const auto rise = Rise(facts.scan.rpDropsBefore, facts.scan.rpDropsAfter);
    // With the counter at hand only what it saw counts; without it, only a
    // scan that found nothing is explained by what the filter would do.
    if (rise ? *rise == 0 : !SomethingMissing(facts.scan)) return;
    std::vector<Finding> found;
    std::vector<Finding> filtering;  // every adapter in use with the filter on
    for (const AdapterFacts& a : *facts.adapters) {
        if (!a.inUse || !a.up || a.link == false) continue;
        const auto mode = EffectiveReversePathFilter(a);
        if (!mode || *mode == 0) continue;
        Finding f{.kind = FindingKind::ReversePathFilter,
                  .adapter = a.name,
                  .count = rise.value_or(0),
                  .observed = rise.has_value(),
                  .rp = FixFor(a, *mode, facts.route)};
        filtering.push_back(f);
        if (FilterDrops(*mode, a, facts.route)) found.push_back(f);
    }
    // The counter rose, yet the rules above spare every adapter: a route the
    // PC has for some subnets, say. The filter still dropped them somewhere.
    if (found.empty() && rise) found = filtering;
    for (Finding& f : found) f.countShared = found.size();
    findings.insert(findings.end(), found.begin(), found.end());
}

void OutsideChoiceFindings(const Facts& facts, std::vector<Finding>& findings)
{
    if (!facts.adapters || !facts.choiceGiven) return;
    for (const AdapterFacts& a : *facts.adapters) {
        if (a.inUse || a.answersOutsideChoice == 0) continue;
        findings.push_back({.kind = FindingKind::AnswersOutsideChoice,
                            .adapter = a.name,
                            .count = a.answersOutsideChoice,
                            .observed = true});
    }
}

}  // namespace

std::vector<Finding> Judge(const Facts& facts)
{
    std::vector<Finding> findings;
    if (auto bind = BindFinding(facts)) findings.push_back(*bind);
    AdapterFindings(facts, findings);
    if (!findings.empty() && findings.back().kind == FindingKind::NoAdapterUp) return findings;
    FirewallFindings(facts, findings);
    ReversePathFindings(facts, findings);
    OutsideChoiceFindings(facts, findings);
    for (Finding& f : findings) f.system = facts.system;
    return findings;
}

std::vector<Unread> UnreadFacts(const Facts& facts)
{
    std::vector<Unread> unread;
    if (!facts.adapters) unread.push_back(Unread::Adapters);
    if (!facts.route.known) unread.push_back(Unread::DefaultRoute);
    const bool onLinux = facts.system == System::Linux;
    if (onLinux && facts.adapters && std::any_of(facts.adapters->begin(), facts.adapters->end(), [](const AdapterFacts& a) {
            return a.inUse && !EffectiveReversePathFilter(a);
        })) {
        unread.push_back(Unread::ReversePathFilter);
    }
    if (onLinux && facts.scan.ran && !Rise(facts.scan.rpDropsBefore, facts.scan.rpDropsAfter)) {
        unread.push_back(Unread::FilterCounter);
    }
    switch (facts.firewall.reading) {
    case FirewallReading::NotReadable:
        unread.push_back(Unread::FirewallNotReadable);
        break;
    case FirewallReading::NotInstalled:
        unread.push_back(Unread::FirewallNoTool);
        break;
    case FirewallReading::Unknown:
        unread.push_back(facts.firewall.manager == FirewallManager::WindowsDefender ? Unread::FirewallNoVerdict
                                                                                    : Unread::FirewallUnjudged);
        break;
    case FirewallReading::Accepts:
    case FirewallReading::Drops:
    case FirewallReading::PolicyDrops:
        break;
    }
    if (!facts.holdersReadable) unread.push_back(Unread::PortHolders);
    return unread;
}

FirewallFacts JudgeWindowsFirewall(const WindowsFirewallAnswers& answers)
{
    FirewallFacts fw{.reading = FirewallReading::Unknown, .manager = FirewallManager::WindowsDefender};
    fw.program = answers.program;
    fw.groupPolicy = answers.groupPolicyOverride.value_or(false);
    if (!answers.currentProfiles || answers.currentProfiles->empty()) return fw;
    const auto& profiles = *answers.currentProfiles;
    if (std::any_of(profiles.begin(), profiles.end(), [](const WindowsFirewallProfile& p) { return !p.enabled; })) {
        return fw;
    }
    std::vector<WindowsFirewallProfile> on;
    std::copy_if(profiles.begin(), profiles.end(), std::back_inserter(on),
                 [](const WindowsFirewallProfile& p) { return *p.enabled; });
    if (on.empty()) {
        fw.reading = FirewallReading::Accepts;  // off on every network the PC is on
        return fw;
    }
    // Blocking everything outweighs every allow rule, the program's own included.
    if (std::any_of(on.begin(), on.end(), [](const WindowsFirewallProfile& p) { return p.blockAllInbound == true; })) {
        fw.reading = FirewallReading::Drops;
        fw.windowsBlock = WindowsBlock::BlockAllInbound;
        return fw;
    }
    if (std::any_of(on.begin(), on.end(), [](const WindowsFirewallProfile& p) { return !p.blockAllInbound; })) {
        return fw;
    }
    if (!answers.port) return fw;
    if (!answers.port->allowed) {
        // No rule carries a counter Vantor can read, and the firewall keeps
        // no count of what it dropped: what it would do is all it tells.
        fw.reading = FirewallReading::PolicyDrops;
        fw.windowsBlock = WindowsBlock::PortNotAllowed;
        return fw;
    }
    // An allow for some remote addresses only (a rule for the local subnet,
    // say) lets some devices in and not others: which, it does not say.
    if (answers.port->restricted) return fw;
    fw.reading = FirewallReading::Accepts;
    return fw;
}

bool ScanNeedsChecks(const ScanFacts& scan, std::uint64_t answersOutsideChoice)
{
    const auto rise = Rise(scan.rpDropsBefore, scan.rpDropsAfter);
    return SomethingMissing(scan) || (rise && *rise > 0) || answersOutsideChoice > 0;
}

}  // namespace vantor::diagnosis
