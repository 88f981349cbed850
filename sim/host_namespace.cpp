// SPDX-License-Identifier: Apache-2.0
#include "host_namespace.h"

#include <QList>

#include "sim/host_network.h"

namespace vantor::sim {

bool RouteTableHasDefault(const QByteArray& procNetRoute)
{
    const QList<QByteArray> lines = procNetRoute.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {  // line 0 names the columns
        const QList<QByteArray> columns = lines[i].simplified().split(' ');
        // Iface Destination Gateway Flags RefCnt Use Metric Mask ...
        if (columns.size() >= 8 && columns[1] == "00000000" && columns[7] == "00000000") return true;
    }
    return false;
}

std::optional<QString> HostNetworkReason()
{
    if (platform::SharesMachineNetwork().value_or(false)) {
        return QString("this is the machine's own network namespace");
    }
    // Where the machine's own network cannot be recognised (an unprivileged
    // user, some containers and virtual machines, Windows), a default route
    // is the tell: this network leads off this machine.
    if (platform::HasDefaultRoute().value_or(false)) {
        return QString("this network namespace has a default route, so it leads off this machine");
    }
    return std::nullopt;
}

}  // namespace vantor::sim
