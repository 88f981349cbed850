// SPDX-License-Identifier: Apache-2.0
// What the window learns of this PC around its scans: the counters before
// and after each scan (cheap), and, when a scan came back empty or a counter
// rose, the full facts and what stands in the way. A finding is offered once
// per run: a technician who has read it does not want it after every scan.
#pragma once

#include <cstddef>
#include <optional>

#include "net/pc_facts.h"
#include "protocol/diagnosis.h"

namespace vantor {

class NetworkRuntime;

class ScanDiagnosis {
public:
    explicit ScanDiagnosis(const NetworkRuntime& runtime) : runtime_(runtime) {}

    void ScanStarting();
    // The finding to tell of now, if this scan's result has one and none was
    // told in this run yet.
    std::optional<diagnosis::Finding> ScanEnded(std::size_t devices);
    // Everything, for a report asked for, in two steps: what stands around
    // the last scan, taken on the window's thread, then the facts with the
    // firewall's verdict, which runs a program (nft) and so is read on a
    // thread of its own (ReadFirewallFacts, net/pc_facts.h).
    FactsRequest ReportRequest(std::size_t devices) const;
    static diagnosis::Facts Report(FactsRequest request, diagnosis::FirewallFacts firewall);

private:
    FactsRequest Request(std::size_t devices) const;

    const NetworkRuntime& runtime_;
    PcCounters before_;
    bool scanned_ = false;
    bool told_ = false;
};

}  // namespace vantor
