// SPDX-License-Identifier: Apache-2.0
#include "sim/host_network.h"

#include <QFile>

#include "sim/host_namespace.h"

#ifdef __linux__
#include <sys/stat.h>
#endif

namespace vantor::sim::platform {

// Process 1 lives in the machine's own namespace; the same namespace file
// inode means the same namespace. Unknown when process 1 cannot be looked at.
std::optional<bool> SharesMachineNetwork()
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

std::optional<bool> HasDefaultRoute()
{
    QFile routes("/proc/net/route");
    if (!routes.open(QIODevice::ReadOnly)) return std::nullopt;
    return RouteTableHasDefault(routes.readAll());
}

}  // namespace vantor::sim::platform
