// SPDX-License-Identifier: Apache-2.0
#include "pc_facts.h"

#include <QString>

#include "net/platform.h"

namespace vantor {
namespace {

// NeedsFullFacts and GatherPcFacts both build their scan facts here, so the decision to look
// further and the facts then gathered rest on the same numbers. The drop counts go over as read,
// with no difference taken.
diagnosis::ScanFacts ScanOf(const FactsRequest& r)
{
    return {.ran = r.scanRan,
            .kind = r.kind,
            .devices = r.devices,
            .rpDropsBefore = r.before.reversePathDrops,
            .rpDropsAfter = r.after.reversePathDrops};
}

// A counter that fell between the two readings counts as no rise; a plain unsigned subtraction
// would wrap to a huge number. 2 then 7 gives 5, 7 then 2 gives 0.
std::uint64_t Rise(std::uint64_t before, std::uint64_t after)
{
    return after > before ? after - before : 0;
}

// Adds up every entry with this index; an adapter without an entry gives 0, so one first seen in
// the later reading rises from 0.
std::uint64_t RepliesThrough(const ListenerStats& stats, int interfaceIndex)
{
    std::uint64_t replies = 0;
    for (const auto& o : stats.outsideChoice) {
        if (o.interfaceIndex == interfaceIndex) replies += o.replies;
    }
    return replies;
}

std::uint64_t OutsideChoiceRise(const FactsRequest& r, int interfaceIndex)
{
    return Rise(RepliesThrough(r.before.listener, interfaceIndex), RepliesThrough(r.after.listener, interfaceIndex));
}

}  // namespace

// Without withFirewall the firewall stays empty, which GatherPcFacts takes as "not read" and not
// as a verdict.
PcCounters ReadPcCounters(const ListenerStats& listener, bool withFirewall, std::uint16_t port)
{
    PcCounters counters{platform::ReversePathDrops(), listener, std::nullopt};
    if (withFirewall) counters.firewall = ReadFirewallFacts(port);
    return counters;
}

diagnosis::FirewallFacts ReadFirewallFacts(std::uint16_t port)
{
    return platform::ReadFirewall(port);
}

bool NeedsFullFacts(const FactsRequest& request)
{
    const std::uint64_t outside =
        Rise(request.before.listener.outsideChoiceReplies(), request.after.listener.outsideChoiceReplies());
    return request.failure || diagnosis::ScanNeedsChecks(ScanOf(request), outside);
}

// Needs no scan or adapter list: the holder is the one the error already carries, and nothing is
// looked up again.
diagnosis::Facts BindFailureFacts(const NetworkError& error)
{
    diagnosis::Facts facts;
    facts.system = platform::ThisSystem();
    facts.bindFailure = diagnosis::BindFailure{error.systemError};
    facts.holder = error.holder;
    return facts;
}

diagnosis::Facts GatherPcFacts(const FactsRequest& r)
{
    diagnosis::Facts facts;
    facts.system = platform::ThisSystem();
    facts.choiceGiven = r.choiceGiven;
    facts.scan = ScanOf(r);
    if (r.adapters) {
        if (auto list = GetAdapterList(*r.adapters)) {
            // Read once, ahead of the loop, as the same value goes into every adapter's record
            // beside its own.
            const std::optional<int> all = platform::ReversePathFilter(QStringLiteral("all"));
            std::vector<diagnosis::AdapterFacts> adapters;
            for (const AdapterInfo& a : *list) {
                const bool chosen =
                    r.choice.everyAdapter ? CarriesBroadcasts(*list, a) : r.choice.SendsThrough(a.interfaceIndex);
                adapters.push_back({.name = a.name.toStdString(),
                                    .index = a.interfaceIndex,
                                    .up = a.isUp,
                                    .link = platform::AdapterHasLink(a.name, a.interfaceIndex),
                                    .inUse = chosen,
                                    .rpAll = all,
                                    .rpOwn = platform::ReversePathFilter(a.name),
                                    .answersOutsideChoice = OutsideChoiceRise(r, a.interfaceIndex)});
            }
            facts.adapters = std::move(adapters);
        }
    }
    facts.route = platform::DefaultRoute();
    if (r.failure && r.failure->failure == NetworkFailure::ListenerBind) {
        facts.bindFailure = diagnosis::BindFailure{r.failure->systemError};
        facts.holder = r.failure->holder;
    }
    // Who holds the port matters only when this run could not have it.
    bool allReadable = true;
    // Looked up only when the error brought no holder. allReadable starts true, so a skipped
    // lookup does not report holders that could not be read.
    if (!facts.holder && facts.bindFailure) facts.holder = platform::UdpPortHolder(r.port, allReadable);
    facts.holdersReadable = allReadable;
    facts.firewall = r.after.firewall ? *r.after.firewall : platform::ReadFirewall(r.port);
    // The earlier reading's droppedAfter becomes the starting count. That takes both readings:
    // when the firewall was read only just now, droppedBefore is cleared, so no rise is worked out
    // from a single reading.
    if (r.before.firewall && r.after.firewall && r.before.firewall->reading == diagnosis::FirewallReading::Drops) {
        facts.firewall.droppedBefore = r.before.firewall->droppedAfter;
    } else {
        facts.firewall.droppedBefore.reset();
    }
    return facts;
}

}  // namespace vantor
