// SPDX-License-Identifier: Apache-2.0
// What an nftables ruleset (`nft -j list ruleset`) does to a device's answer:
// a UDP datagram to the reply port, new to connection tracking (a broadcast
// to another port than the request left from), coming in through an adapter
// that is not loopback. Only what can be judged for sure is judged: the
// input hook's base chains, their policy, and rules that match on the UDP
// destination port, on UDP or all traffic, on connection state or on
// loopback. Anything else (sets by name, maps, marks, jumps, iptables
// matches) reads as unknown.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "protocol/diagnosis.h"

namespace vantor {

diagnosis::FirewallFacts JudgeNftRuleset(const QByteArray& json, std::uint16_t port);

}  // namespace vantor
