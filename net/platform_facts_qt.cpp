// SPDX-License-Identifier: Apache-2.0
// The diagnosis's facts where the platform file cannot read the system's
// own (Windows for now, and the portable build): Qt's link flag, and an
// honest "not read" for the rest, which the report names as unread. The
// firewall each reads its own way (platform_windows_facts.cpp,
// platform_portable.cpp).
#include <QNetworkInterface>

#include "net/platform.h"

namespace vantor::platform {

std::optional<std::uint64_t> ReversePathDrops()
{
    return std::nullopt;
}

std::optional<int> ReversePathFilter(const QString&)
{
    return std::nullopt;
}

std::optional<bool> AdapterHasLink(const QString&, int interfaceIndex)
{
    const QNetworkInterface adapter = QNetworkInterface::interfaceFromIndex(interfaceIndex);
    if (!adapter.isValid()) return std::nullopt;
    return adapter.flags().testFlag(QNetworkInterface::IsRunning);
}

int AdapterMasterIndex(const QString&)
{
    return 0;  // Qt does not tell, and a Windows bridge answers as an adapter of its own
}

diagnosis::RouteFacts DefaultRoute()
{
    return {};
}

}  // namespace vantor::platform
