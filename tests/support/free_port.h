// SPDX-License-Identifier: Apache-2.0
// A UDP port that nothing holds right now, for tests that run both ends of
// a conversation on this machine side by side.
#pragma once

#include <QRandomGenerator>
#include <QUdpSocket>

namespace vantor::testing {

// Drawn at random below the ports the system hands out by itself (Linux from
// 32768, Windows from 49152): a port the system gave a probe, once closed,
// is as likely as any to go to the next socket that sends without binding,
// such as another test's program running beside this one, which then held
// "our" reply port. Tried until one binds on every address, as a reply port
// is bound.
inline quint16 FreeUdpPort()
{
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const auto port = static_cast<quint16>(QRandomGenerator::global()->bounded(20000, 32768));
        QUdpSocket probe;
        if (probe.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress)) return port;
    }
    QUdpSocket probe;  // that range taken: the system's choice after all
    probe.bind(QHostAddress::AnyIPv4, 0);
    return probe.localPort();
}

}  // namespace vantor::testing
