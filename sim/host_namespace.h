// SPDX-License-Identifier: Apache-2.0
// Whether the sim would be broadcasting into a real network.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace vantor::sim {

// Set when this looks like the machine's own network namespace, with the
// reason; the lab's namespaces and `unshare --net` give std::nullopt.
std::optional<QString> HostNetworkReason();

// True when a /proc/net/route table holds an IPv4 default route: the lab's
// namespaces have none, a machine on a real network has one.
bool RouteTableHasDefault(const QByteArray& procNetRoute);

}  // namespace vantor::sim
