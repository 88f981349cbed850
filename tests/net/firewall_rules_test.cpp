// SPDX-License-Identifier: Apache-2.0
// What nft's own JSON (nft -j list ruleset, as nftables 1.0.6 writes it) says
// about a device's answer: UDP to port 50000, new to connection tracking,
// through an adapter that is not loopback. Each ruleset was written with
// nft in a private namespace and listed back.
#include "net/firewall_rules.h"

#include <gtest/gtest.h>

namespace vantor {
namespace {

using diagnosis::FirewallManager;
using diagnosis::FirewallReading;

// Wraps the items in the object nft prints, behind a metainfo entry that is there even for an
// empty ruleset. Items are JSON objects joined by commas, without a leading one: the comma after
// metainfo is added here, and left out for an empty string, since a trailing comma would make the
// JSON invalid.
QByteArray Ruleset(const char* items)
{
    return QByteArrayLiteral("{\"nftables\": [{\"metainfo\": {\"version\": \"1.0.6\", \"json_schema_version\": 1}}") +
           (items[0] ? QByteArrayLiteral(", ") + items : QByteArray()) + "]}";
}

// The building blocks are macros because they expand to string literals, which the compiler joins
// into the one const char* that Ruleset takes; the policy must therefore be a literal too. This
// one has no leading comma, so it comes first.
#define INET_INPUT(policy)                                                                                        \
    "{\"table\": {\"family\": \"inet\", \"name\": \"t\", \"handle\": 1}}, {\"chain\": {\"family\": \"inet\", "   \
    "\"table\": \"t\", \"name\": \"input\", \"handle\": 1, \"type\": \"filter\", \"hook\": \"input\", \"prio\": " \
    "0, \"policy\": \"" policy "\"}}"
// Begins with a comma, so that any number of rules can follow INET_INPUT or each other with
// nothing between them. The table and chain names must stay those of INET_INPUT, or the rule would
// belong to another chain.
#define RULE(expr) ", {\"rule\": {\"family\": \"inet\", \"table\": \"t\", \"chain\": \"input\", \"expr\": [" expr "]}}"
// The right side is pasted in as raw JSON: a bare number, an object for a set or range, or a name
// that brings its own escaped quotes.
#define UDP_DPORT(op, right) \
    "{\"match\": {\"op\": \"" op "\", \"left\": {\"payload\": {\"protocol\": \"udp\", \"field\": \"dport\"}}, \"right\": " right "}}"
// Two accept rules that both pass the judged answer by: it is new to connection tracking, and it
// does not come in through loopback. What follows them, a later rule or the chain's policy,
// decides.
#define STATEFUL \
    RULE("{\"match\": {\"op\": \"in\", \"left\": {\"ct\": {\"key\": \"state\"}}, \"right\": [\"established\", \"related\"]}}, {\"accept\": null}") \
    RULE("{\"match\": {\"op\": \"==\", \"left\": {\"meta\": {\"key\": \"iif\"}}, \"right\": \"lo\"}}, {\"accept\": null}")

TEST(FirewallRules, VerdictOnTheReplyPort)
{
    // The count is expected only where the dropping rule has a counter of its own; a drop by
    // policy leaves it empty.
    struct Case {
        const char* name;
        QByteArray json;
        FirewallReading reading;
        std::optional<std::uint64_t> counted = std::nullopt;
    };
    // Accepts and Drops need a rule or policy that surely applies, so 50000 inside 49000 to 51000
    // is accepted despite the drop policy. Where a rule might apply but cannot be judged, the
    // reading is Unknown, not the policy's verdict.
    const Case cases[] = {
        {"no rules at all", Ruleset(""), FirewallReading::Accepts},
        {"the lab's drop of the port, counted",
         Ruleset(INET_INPUT("accept") RULE(UDP_DPORT("==", "50000") ", {\"counter\": {\"packets\": 12, \"bytes\": 900}}, {\"drop\": null}")),
         FirewallReading::Drops, 12},
        {"every UDP datagram dropped, iptables-nft style",
         Ruleset("{\"table\": {\"family\": \"ip\", \"name\": \"filter\", \"handle\": 2}}, {\"chain\": {\"family\": \"ip\", "
                 "\"table\": \"filter\", \"name\": \"INPUT\", \"handle\": 1, \"type\": \"filter\", \"hook\": \"input\", "
                 "\"prio\": 0, \"policy\": \"accept\"}}, {\"rule\": {\"family\": \"ip\", \"table\": \"filter\", \"chain\": "
                 "\"INPUT\", \"handle\": 2, \"expr\": [{\"match\": {\"op\": \"==\", \"left\": {\"meta\": {\"key\": "
                 "\"l4proto\"}}, \"right\": \"udp\"}}, {\"counter\": {\"packets\": 7, \"bytes\": 700}}, {\"drop\": null}]}}"),
         FirewallReading::Drops, 7},
        {"stateful default deny: the answer is not related to the request", Ruleset(INET_INPUT("drop") STATEFUL),
         FirewallReading::PolicyDrops},
        {"default deny with the port let in through an anonymous set of a port and a range",
         Ruleset(INET_INPUT("drop") STATEFUL RULE(UDP_DPORT("==", "{\"set\": [50000, {\"range\": [60000, 60010]}]}") ", {\"accept\": null}")),
         FirewallReading::Accepts},
        {"a range that holds the port", Ruleset(INET_INPUT("drop") RULE(UDP_DPORT("==", "{\"range\": [49000, 51000]}") ", {\"accept\": null}")),
         FirewallReading::Accepts},
        {"a set by name cannot be judged", Ruleset(INET_INPUT("drop") RULE(UDP_DPORT("==", "\"@allowed\"") ", {\"accept\": null}")),
         FirewallReading::Unknown},
        {"everything but the port dropped, and other protocols' rules pass it by",
         Ruleset(INET_INPUT("accept") RULE(UDP_DPORT("!=", "50000") ", {\"drop\": null}")
                     RULE("{\"match\": {\"op\": \"==\", \"left\": {\"payload\": {\"protocol\": \"tcp\", \"field\": \"dport\"}}, \"right\": 22}}, {\"drop\": null}")),
         FirewallReading::Accepts},
        {"a jump is not followed", Ruleset(INET_INPUT("accept") RULE("{\"jump\": {\"target\": \"other\"}}")),
         FirewallReading::Unknown},
        {"a rule for another adapter depends on where the answer comes in",
         Ruleset(INET_INPUT("accept") RULE("{\"match\": {\"op\": \"==\", \"left\": {\"meta\": {\"key\": \"iifname\"}}, \"right\": \"eth1\"}}, {\"drop\": null}")),
         FirewallReading::Unknown},
        {"not JSON", QByteArrayLiteral("Operation not permitted"), FirewallReading::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto facts = JudgeNftRuleset(c.json, 50000);
        EXPECT_EQ(facts.reading, c.reading);
        // Compares optionals, so a case without a count also fails if one is reported.
        EXPECT_EQ(facts.droppedAfter, c.counted);
    }
}

TEST(FirewallRules, NamesTheChainAndTheManager)
{
    // The drop comes from the policy here, with no rule to point at, and the chain must still be
    // named.
    const auto lab = JudgeNftRuleset(Ruleset(INET_INPUT("drop") STATEFUL), 50000);
    EXPECT_EQ(lab.family, "inet");
    EXPECT_EQ(lab.table, "t");
    EXPECT_EQ(lab.chain, "input");
    EXPECT_EQ(lab.manager, FirewallManager::Nftables);

    // Same family and hook as the lab's chain, so the manager can only show in the names of the
    // table and chain.
    const auto firewalld = JudgeNftRuleset(
        Ruleset("{\"table\": {\"family\": \"inet\", \"name\": \"firewalld\", \"handle\": 1}}, {\"chain\": {\"family\": "
                "\"inet\", \"table\": \"firewalld\", \"name\": \"filter_INPUT\", \"handle\": 1, \"type\": \"filter\", "
                "\"hook\": \"input\", \"prio\": 10, \"policy\": \"accept\"}}"),
        50000);
    EXPECT_EQ(firewalld.manager, FirewallManager::Firewalld);

    // This chain has no hook or policy, so no packet enters it directly; its name alone must give
    // the manager away, as a table called filter is also what iptables-nft uses.
    const auto ufw = JudgeNftRuleset(
        Ruleset("{\"table\": {\"family\": \"ip\", \"name\": \"filter\", \"handle\": 1}}, {\"chain\": {\"family\": \"ip\", "
                "\"table\": \"filter\", \"name\": \"ufw-user-input\", \"handle\": 9}}"),
        50000);
    EXPECT_EQ(ufw.manager, FirewallManager::Ufw);
}

}  // namespace
}  // namespace vantor
