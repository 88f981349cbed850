// SPDX-License-Identifier: Apache-2.0
#include "reply_format.h"

#include <cstdio>

#include "address_rules.h"

namespace vantor {

// Turns decoded ping and link-test results into the text shown to a person; each function depends
// on its argument alone. The optional count decides here, not its value, so a count of 0 still
// reads "0 packets received".
std::string PingStatusText(const PingReplyResult& result)
{
    if (!result.packetsReceived) return result.message;
    return std::to_string(*result.packetsReceived) + " packets received";
}

std::string LinkStatusText(const LinkReplyResult& result)
{
    return result.ready ? "wireless connection is ready" : "wireless connection fails";
}

std::string LinkReport(const LinkReplyResult& result)
{
    if (!result.ready) return {};
    const auto& c = result.counters;
    std::string report;
    report.reserve(400);
    report += "Link encap:Ethernet  HWaddr ";
    report += FormatMacText(result.device);
    report += "\r\n";
    report += result.firstText;
    report += "\r\n";
    // Large enough for the longest line: the TX line has 49 fixed characters, and five ten-digit
    // counters bring it to 99, plus the NUL. The device's texts are appended directly and never
    // pass through this buffer.
    char line[128];
    std::snprintf(line, sizeof line, "RX packets:%u errors:%u dropped:%u overruns:%u frame:%u\r\n", c[0], c[1], c[2],
                  c[3], c[4]);
    report += line;
    std::snprintf(line, sizeof line, "TX packets:%u errors:%u dropped:%u overruns:%u carrier:%u\r\n", c[5], c[6],
                  c[7], c[8], c[9]);
    report += line;
    std::snprintf(line, sizeof line, "collisions:%u txqueuelen:%u\r\n", c[10], c[11]);
    report += line;
    report += result.secondText;
    return report;
}

}  // namespace vantor
