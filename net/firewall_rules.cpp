// SPDX-License-Identifier: Apache-2.0
#include "firewall_rules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vantor {
namespace {

using diagnosis::FirewallFacts;
using diagnosis::FirewallManager;
using diagnosis::FirewallReading;

// Three answers rather than two, so that an expression that cannot be read is carried along as
// Unknown and not mistaken for a rule that does or does not apply.
enum class Match { Yes, No, Unknown };

// A right-hand side holding the port: a number, a range, or an anonymous
// set of those. A named set ("@allowed") cannot be judged from here.
Match Holds(const QJsonValue& right, std::uint16_t port)
{
    if (right.isDouble()) return right.toInt() == port ? Match::Yes : Match::No;
    const QJsonObject o = right.toObject();
    if (o.contains(QLatin1String("range"))) {
        const QJsonArray r = o.value(QLatin1String("range")).toArray();
        // Both ends belong to the range: 5000 to 5010 holds 5000 and 5010, but not 5011.
        if (r.size() != 2 || !r[0].isDouble() || !r[1].isDouble()) return Match::Unknown;
        return r[0].toInt() <= port && port <= r[1].toInt() ? Match::Yes : Match::No;
    }
    if (o.contains(QLatin1String("set"))) {
        const QJsonValue set = o.value(QLatin1String("set"));
        // A set may be written with a bare value in place of a list; that value is judged as if it
        // stood alone.
        if (!set.isArray()) return Holds(set, port);
        // An element that cannot be judged does not end the search, since a later one may still
        // hold the port. For port 5005, a set of 22 and the range 5000 to 5010 gives No, then Yes.
        // Only when no element says Yes does Unknown win over No.
        bool unknown = false;
        for (const QJsonValue& element : set.toArray()) {
            const Match m = Holds(element, port);
            if (m == Match::Yes) return Match::Yes;
            unknown = unknown || m == Match::Unknown;
        }
        return unknown ? Match::Unknown : Match::No;
    }
    return Match::Unknown;
}

// Applies the operator to whether the right-hand side holds the value. With port 5000, "!= 22"
// arrives as No and leaves as Yes. Unknown stays Unknown under either operator, and so does the
// result of an ordering such as "<", which holding a value cannot answer.
Match Compared(const QString& op, Match held)
{
    if (held == Match::Unknown) return Match::Unknown;
    const bool yes = held == Match::Yes;
    if (op == QLatin1String("==") || op == QLatin1String("in")) return yes ? Match::Yes : Match::No;
    if (op == QLatin1String("!=")) return yes ? Match::No : Match::Yes;
    return Match::Unknown;
}

// Takes the shapes a word list comes in: a single string, an object with a "set" array, or a bare
// array. Words are compared whole and with case.
bool ListHolds(const QJsonValue& right, const QString& word)
{
    if (right.isString()) return right.toString() == word;
    const QJsonValue set = right.toObject().value(QLatin1String("set"));
    const QJsonArray list = set.isArray() ? set.toArray() : right.toArray();
    for (const QJsonValue& v : list) {
        if (v.toString() == word) return true;
    }
    return false;
}

// One `match` expression, for the answer's datagram.
Match JudgeMatch(const QJsonObject& match, std::uint16_t port)
{
    // A missing key reads as an empty string or object, which fits none of the branches below and
    // so ends as Unknown.
    const QString op = match.value(QLatin1String("op")).toString();
    const QJsonObject left = match.value(QLatin1String("left")).toObject();
    const QJsonValue right = match.value(QLatin1String("right"));
    if (left.contains(QLatin1String("payload"))) {
        const QJsonObject payload = left.value(QLatin1String("payload")).toObject();
        const QString protocol = payload.value(QLatin1String("protocol")).toString();
        const QString field = payload.value(QLatin1String("field")).toString();
        // "th" is nft's transport header of whichever protocol, so its destination port is the UDP
        // one here.
        if ((protocol == QLatin1String("udp") || protocol == QLatin1String("th")) && field == QLatin1String("dport")) {
            return Compared(op, Holds(right, port));
        }
        if (protocol == QLatin1String("ip") && field == QLatin1String("protocol")) {
            return Compared(op, ListHolds(right, QStringLiteral("udp")) ? Match::Yes : Match::No);
        }
        // A header the answer does not have: it is UDP over IPv4. (Such a
        // match fails whatever its operator, as nft matches no absent header.)
        for (const char* other : {"tcp", "sctp", "dccp", "udplite", "icmp", "icmpv6", "ip6"}) {
            if (protocol == QLatin1String(other)) return Match::No;
        }
        return Match::Unknown;
    }
    if (left.contains(QLatin1String("meta"))) {
        const QString key = left.value(QLatin1String("meta")).toObject().value(QLatin1String("key")).toString();
        if (key == QLatin1String("l4proto")) {
            return Compared(op, ListHolds(right, QStringLiteral("udp")) ? Match::Yes : Match::No);
        }
        if (key == QLatin1String("iif") || key == QLatin1String("iifname")) {
            // Only loopback is known not to be an adapter the answers use.
            if (ListHolds(right, QStringLiteral("lo"))) return Compared(op, Match::No);
            // The interface the answer will come in through is not among the inputs, so a rule
            // tied to a named adapter stays open.
            return Match::Unknown;
        }
        return Match::Unknown;
    }
    if (left.contains(QLatin1String("ct"))) {
        const QString key = left.value(QLatin1String("ct")).toObject().value(QLatin1String("key")).toString();
        // A typical "established,related accept" does not list "new", so it gives No and the rule
        // is passed over: it does not let the answer in.
        if (key != QLatin1String("state")) return Match::Unknown;
        // The answer is new to connection tracking: not established, not
        // related to the request.
        return Compared(op, ListHolds(right, QStringLiteral("new")) ? Match::Yes : Match::No);
    }
    return Match::Unknown;
}

// None sends the datagram on to the chain's next rule; Unknown means this rule may have decided,
// so nothing after it can be relied on.
enum class Verdict { None, Accept, Drop, Unknown };

// What one rule does with the datagram, and the packet count of its counter. The count is absent
// when no counter with numbers stands before the verdict.
struct RuleOutcome {
    Verdict verdict = Verdict::None;
    std::optional<std::uint64_t> counted;
};

// Reads the statements left to right, as nft runs them, up to the first that decides. For port
// 5000, an adapter name followed by "udp dport 5000 accept" gives Unknown, then Yes, and the
// verdict is Unknown. For port 6000 the second match gives No, and the rule is out whatever the
// first one was.
RuleOutcome JudgeRule(const QJsonArray& expressions, std::uint16_t port)
{
    RuleOutcome outcome;
    bool unknown = false;
    for (const QJsonValue& v : expressions) {
        const QJsonObject e = v.toObject();
        if (e.contains(QLatin1String("match"))) {
            const Match m = JudgeMatch(e.value(QLatin1String("match")).toObject(), port);
            // The empty outcome also discards a counter already read: its packets are not ones
            // this rule decided on.
            if (m == Match::No) return {};
            unknown = unknown || m == Match::Unknown;
        } else if (e.contains(QLatin1String("counter"))) {
            const QJsonValue counter = e.value(QLatin1String("counter"));
            if (counter.isObject()) {
                // The number passes through a double, which is exact up to 2^53 packets.
                outcome.counted =
                    static_cast<std::uint64_t>(counter.toObject().value(QLatin1String("packets")).toDouble());
            }
        } else if (e.contains(QLatin1String("accept"))) {
            // With an unjudged match before it, the verdict may never be reached, so it cannot be
            // claimed.
            outcome.verdict = unknown ? Verdict::Unknown : Verdict::Accept;
            return outcome;
        } else if (e.contains(QLatin1String("drop")) || e.contains(QLatin1String("reject"))) {
            outcome.verdict = unknown ? Verdict::Unknown : Verdict::Drop;
            return outcome;
        } else if (e.contains(QLatin1String("log")) || e.contains(QLatin1String("limit"))) {
            continue;  // neither decides
        } else {
            // A jump, a goto, a mark, a map, an iptables match: not judged.
            outcome.verdict = Verdict::Unknown;
            return outcome;
        }
    }
    return {};  // a rule without a verdict lets the packet go on
}

}  // namespace

// Works in two passes over the same list: the first notes the firewall manager and collects the
// IPv4 input chains, the second walks each chain's rules. Text that does not parse, empty input
// included, reads as Unknown.
diagnosis::FirewallFacts JudgeNftRuleset(const QByteArray& json, std::uint16_t port)
{
    FirewallFacts facts;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        facts.reading = FirewallReading::Unknown;
        return facts;
    }
    const QJsonArray items = doc.object().value(QLatin1String("nftables")).toArray();

    struct Chain {
        QString family, table, name;
        bool policyDrop = false;
    };
    std::vector<Chain> chains;
    for (const QJsonValue& v : items) {
        const QJsonObject item = v.toObject();
        if (const QJsonObject table = item.value(QLatin1String("table")).toObject(); !table.isEmpty()) {
            if (table.value(QLatin1String("name")).toString() == QLatin1String("firewalld")) {
                facts.manager = FirewallManager::Firewalld;
            }
        }
        const QJsonObject chain = item.value(QLatin1String("chain")).toObject();
        if (chain.isEmpty()) continue;
        // Looked at before the hook test, since these chains need not be on a hook themselves. The
        // manager is changed only while it is still plain Nftables, so a firewalld table seen
        // earlier keeps its say.
        if (chain.value(QLatin1String("name")).toString().startsWith(QLatin1String("ufw-")) &&
            facts.manager == FirewallManager::Nftables) {
            facts.manager = FirewallManager::Ufw;
        }
        const QString family = chain.value(QLatin1String("family")).toString();
        // A chain without a hook is entered only by a jump or goto, which JudgeRule already
        // reports as Unknown.
        if (chain.value(QLatin1String("hook")).toString() != QLatin1String("input")) continue;
        // The answer is IPv4: "ip" and "inet" chains see it, "ip6" chains do not.
        if (family != QLatin1String("ip") && family != QLatin1String("inet")) continue;
        chains.push_back({family, chain.value(QLatin1String("table")).toString(),
                          chain.value(QLatin1String("name")).toString(),
                          chain.value(QLatin1String("policy")).toString() == QLatin1String("drop")});
    }

    // Every base chain on the hook sees the datagram: one that drops it is
    // enough, whatever the others accept.
    bool anyUnknown = false;
    bool anyPolicyDrop = false;
    // Points into chains, which must not grow from here on.
    const Chain* policyChain = nullptr;
    for (const Chain& chain : chains) {
        Verdict verdict = Verdict::None;
        std::optional<std::uint64_t> counted;
        for (const QJsonValue& v : items) {
            const QJsonObject rule = v.toObject().value(QLatin1String("rule")).toObject();
            // Family, table and name together identify a chain; a name such as "input" may occur
            // in several tables.
            if (rule.isEmpty() || rule.value(QLatin1String("family")).toString() != chain.family ||
                rule.value(QLatin1String("table")).toString() != chain.table ||
                rule.value(QLatin1String("chain")).toString() != chain.name) {
                continue;
            }
            const RuleOutcome outcome = JudgeRule(rule.value(QLatin1String("expr")).toArray(), port);
            if (outcome.verdict == Verdict::None) continue;
            // The first rule with a verdict ends the chain, as list order is the order of
            // evaluation. An Unknown one ends it too, because later rules matter only if that one
            // let the datagram pass.
            verdict = outcome.verdict;
            counted = outcome.counted;
            break;
        }
        // Returns even if an earlier chain was Unknown, since no other chain can undo a drop.
        if (verdict == Verdict::Drop) {
            facts.reading = FirewallReading::Drops;
            facts.family = chain.family.toStdString();
            facts.table = chain.table.toStdString();
            facts.chain = chain.name.toStdString();
            facts.droppedAfter = counted;
            return facts;
        }
        if (verdict == Verdict::Unknown) anyUnknown = true;
        // The policy applies only when no rule decided; a chain that drops by policy but has a
        // rule accepting the port does not count here.
        if (verdict == Verdict::None && chain.policyDrop) {
            anyPolicyDrop = true;
            if (!policyChain) policyChain = &chain;
        }
    }
    if (anyUnknown) {
        facts.reading = FirewallReading::Unknown;
    } else if (anyPolicyDrop) {
        // policyChain is set whenever anyPolicyDrop is, and names the first such chain in the
        // list.
        facts.reading = FirewallReading::PolicyDrops;
        facts.family = policyChain->family.toStdString();
        facts.table = policyChain->table.toStdString();
        facts.chain = policyChain->name.toStdString();
    } else {
        // Also reached when no chain sits on the input hook, as nothing then stops the datagram.
        facts.reading = FirewallReading::Accepts;
    }
    return facts;
}

}  // namespace vantor
