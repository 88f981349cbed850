// SPDX-License-Identifier: Apache-2.0
// A UDP port on loopback that nothing holds right now, for tests that run
// both ends of a conversation on this machine side by side.
#pragma once

#include <QUdpSocket>

namespace vantor::testing {

inline quint16 FreeUdpPort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

}  // namespace vantor::testing
