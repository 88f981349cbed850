// SPDX-License-Identifier: Apache-2.0
#include "host_namespace.h"

#include <QFile>
#include <QList>

#ifdef __linux__
#include <sys/stat.h>
#endif

namespace vantor::sim {
namespace {

// Process 1 lives in the machine's own namespace; the same namespace file
// inode means the same namespace. Unknown when process 1 cannot be looked at.
std::optional<bool> SharesNamespaceWithProcessOne()
{
#ifdef __linux__
    struct stat own {};
    struct stat init {};
    if (stat("/proc/self/ns/net", &own) != 0 || stat("/proc/1/ns/net", &init) != 0) return std::nullopt;
    return own.st_ino == init.st_ino && own.st_dev == init.st_dev;
#else
    return std::nullopt;
#endif
}

}  // namespace

bool HasDefaultRoute(const QByteArray& procNetRoute)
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
    if (SharesNamespaceWithProcessOne().value_or(false)) {
        return QString("this is the machine's own network namespace");
    }
    // Where process 1 cannot be looked at (an unprivileged user, some
    // containers and virtual machines), a default route is the tell: this
    // namespace leads to a real network.
    QFile routes("/proc/net/route");
    if (routes.open(QIODevice::ReadOnly) && HasDefaultRoute(routes.readAll())) {
        return QString("this network namespace has a default route, so it leads off this machine");
    }
    return std::nullopt;
}

}  // namespace vantor::sim
