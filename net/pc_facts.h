// SPDX-License-Identifier: Apache-2.0
// The facts the diagnosis judges (protocol/diagnosis.h), gathered from this
// PC: the counters around a scan, cheap enough for every scan, and the rest
// only when a scan came back short or a report is asked for.
#pragma once

#include <cstdint>
#include <optional>

#include "net/adapters.h"
#include "net/network_error.h"
#include "net/reply_listener.h"
#include "protocol/diagnosis.h"

namespace vantor {

// Read before a scan and again after it.
struct PcCounters {
    std::optional<std::uint64_t> reversePathDrops;
    ListenerStats listener;
    // The dropping firewall rule's count; read only when asked (it runs nft).
    std::optional<diagnosis::FirewallFacts> firewall;
};

PcCounters ReadPcCounters(const ListenerStats& listener, bool withFirewall = false, std::uint16_t port = ReplyPort);
// The firewall's verdict on answers coming in to `port`. It runs a program
// (nft): a window reads it on a thread of its own. Safe on any thread.
diagnosis::FirewallFacts ReadFirewallFacts(std::uint16_t port);

struct FactsRequest {
    const AdapterSource* adapters = nullptr;
    ResolvedChoice choice;       // the run's, as it stood at its last scan
    bool choiceGiven = false;
    std::uint16_t port = ReplyPort;
    bool scanRan = false;
    diagnosis::ScanKind kind = diagnosis::ScanKind::Devices;
    std::size_t devices = 0;
    PcCounters before;
    PcCounters after;
    std::optional<NetworkError> failure;  // the network did not start
};

diagnosis::Facts GatherPcFacts(const FactsRequest& request);

// What a reply port that would not open tells: the system's code and who
// holds the port, where known.
diagnosis::Facts BindFailureFacts(const NetworkError& error);

// Whether the scan's counters alone call for the full facts.
bool NeedsFullFacts(const FactsRequest& request);

}  // namespace vantor
