#include "reply_format.h"

#include <array>
#include <cstdio>

#include "address_rules.h"
#include "byte_reader.h"
#include "text_rooms.h"

namespace vantor {

std::optional<std::string> FormatPingResult(const Parse& reply)
{
    const auto isCount = reply.IsCountResult();
    const auto value = reply.GetResultValue();
    if (!isCount || !value) return std::nullopt;
    if (!*isCount) return KeptText(*value, StatusTextRoom);

    ByteReader r(*value);
    const auto count = r.u32be();
    if (!count || r.remaining() != 0) return std::nullopt;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d packets received", static_cast<std::int32_t>(*count));
    return std::string(buf);
}

std::optional<LinkResult> FormatLinkResult(const Parse& reply)
{
    const auto ready = reply.IsLinkReady();
    if (!ready) return std::nullopt;
    if (!*ready) return LinkResult{false, "wireless connection fails", {}};

    const auto first = reply.GetLinkText(1);
    const auto second = reply.GetLinkText(2);
    std::array<std::uint32_t, 12> c{};
    for (int n = 1; n <= 12; ++n) {
        const auto counter = reply.GetLinkCounter(n);
        if (!counter) return std::nullopt;
        c[static_cast<std::size_t>(n - 1)] = *counter;
    }
    if (!first || !second) return std::nullopt;

    std::string report;
    report.reserve(400);
    report += "Link encap:Ethernet  HWaddr ";
    report += FormatMacText(reply.GetSourceMac());
    report += "\r\n";
    report += KeptText(*first, LinkTextRoom);
    report += "\r\n";
    char line[128];
    std::snprintf(line, sizeof line, "RX packets:%u errors:%u dropped:%u overruns:%u frame:%u\r\n", c[0], c[1], c[2],
                  c[3], c[4]);
    report += line;
    std::snprintf(line, sizeof line, "TX packets:%u errors:%u dropped:%u overruns:%u carrier:%u\r\n", c[5], c[6],
                  c[7], c[8], c[9]);
    report += line;
    std::snprintf(line, sizeof line, "collisions:%u txqueuelen:%u\r\n", c[10], c[11]);
    report += line;
    report += KeptText(*second, LinkTextRoom);
    return LinkResult{true, "wireless connection is ready", std::move(report)};
}

}  // namespace vantor
