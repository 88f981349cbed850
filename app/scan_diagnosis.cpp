// SPDX-License-Identifier: Apache-2.0
#include "app/scan_diagnosis.h"

#include "net/network_runtime.h"

namespace vantor {

void ScanDiagnosis::ScanStarting()
{
    before_ = ReadPcCounters(runtime_.stats(), false, runtime_.replyPort());
    scanned_ = true;
}

FactsRequest ScanDiagnosis::Request(std::size_t devices, bool withFirewall) const
{
    FactsRequest request;
    request.adapters = &runtime_.adapters();
    request.choice = runtime_.resolvedChoice();
    request.choiceGiven = !runtime_.adapterChoice().everyAdapter();
    request.port = runtime_.replyPort();
    request.scanRan = scanned_;
    request.devices = devices;
    request.before = before_;
    request.after = ReadPcCounters(runtime_.stats(), withFirewall, runtime_.replyPort());
    return request;
}

std::optional<diagnosis::Finding> ScanDiagnosis::ScanEnded(std::size_t devices)
{
    if (told_) return std::nullopt;
    const FactsRequest request = Request(devices, false);
    if (!NeedsFullFacts(request)) return std::nullopt;
    const auto findings = diagnosis::Judge(GatherPcFacts(request));
    if (findings.empty()) return std::nullopt;
    told_ = true;
    return findings.front();
}

diagnosis::Facts ScanDiagnosis::Report(std::size_t devices) const
{
    return GatherPcFacts(Request(devices, true));
}

}  // namespace vantor
