// SPDX-License-Identifier: Apache-2.0
// Windows has no network namespaces, and a program's folder decides nothing
// here: the routing table comes from the IP helper, never from a /proc that
// a path such as C:\proc would not find.
#include "sim/host_network.h"

// clang-format off
#include <winsock2.h>
#include <ws2ipdef.h>
#include <iphlpapi.h>
#include <netioapi.h>
// clang-format on

namespace vantor::sim::platform {

std::optional<bool> SharesMachineNetwork()
{
    return std::nullopt;
}

std::optional<bool> HasDefaultRoute()
{
    MIB_IPFORWARD_TABLE2* table = nullptr;
    if (GetIpForwardTable2(AF_INET, &table) != NO_ERROR || table == nullptr) return std::nullopt;
    bool found = false;
    for (ULONG i = 0; i < table->NumEntries && !found; ++i) {
        found = table->Table[i].DestinationPrefix.PrefixLength == 0;
    }
    FreeMibTable(table);
    return found;
}

}  // namespace vantor::sim::platform
