// SPDX-License-Identifier: Apache-2.0
#include "app/scan_diagnosis.h"

#include "net/network_runtime.h"

namespace vantor {

// Brackets a scan with two readings of the PC's counters, so that a rise can be put down to that
// scan. This call stores the first reading; Request sets it beside a fresh one for both ScanEnded
// and ReportRequest. It has to come before the scan's requests go out, or what they cause is
// already in the first reading.
void ScanDiagnosis::ScanStarting()
{
    before_ = ReadPcCounters(runtime_.stats());
    scanned_ = true;
}

FactsRequest ScanDiagnosis::Request(std::size_t devices) const
{
    FactsRequest request;
    // Points at the runtime's own list, so the request is usable only while that list exists.
    request.adapters = &runtime_.adapters();
    request.choice = runtime_.resolvedChoice();
    request.choiceGiven = !runtime_.adapterChoice().everyAdapter();
    request.port = runtime_.replyPort();
    request.scanRan = scanned_;
    request.devices = devices;
    request.before = before_;
    request.after = ReadPcCounters(runtime_.stats());
    return request;
}

std::optional<diagnosis::Finding> ScanDiagnosis::ScanEnded(std::size_t devices)
{
    if (told_) return std::nullopt;
    const FactsRequest request = Request(devices);
    if (!NeedsFullFacts(request)) return std::nullopt;
    const auto findings = diagnosis::Judge(GatherPcFacts(request));
    if (findings.empty()) return std::nullopt;
    // Set only once there is a finding, so scans without one leave the next free to tell.
    told_ = true;
    return findings.front();
}

FactsRequest ScanDiagnosis::ReportRequest(std::size_t devices) const
{
    return Request(devices);
}

diagnosis::Facts ScanDiagnosis::Report(FactsRequest request, diagnosis::FirewallFacts firewall)
{
    request.after.firewall = std::move(firewall);
    return GatherPcFacts(request);
}

}  // namespace vantor
