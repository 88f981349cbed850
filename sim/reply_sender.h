// SPDX-License-Identifier: Apache-2.0
// Puts the fleet's replies on the wire: broadcasts to one port out of one
// interface, as many per system call as the platform allows. Ten thousand
// devices answering within 100 ms are 100,000 datagrams a second, and one
// call each leaves the emulator no time to spare (batch_send.h). Where the
// system has no such call, each datagram goes as the network layer sends a
// broadcast out of one adapter (net/platform.h): on Windows from a socket
// bound to the adapter's address, as a datagram naming its adapter finds no
// way out there without a default route.
#pragma once

#include <QNetworkInterface>
#include <QUdpSocket>
#include <span>

#include "batch_send.h"
#include "protocol/types.h"

namespace vantor::sim {

class ReplySender {
public:
    // `interfaceIndex` is the interface every reply leaves by: without a
    // default route the system has no way out for the limited broadcast.
    ReplySender(QUdpSocket& socket, int interfaceIndex) : socket_(socket), interfaceIndex_(interfaceIndex) {}

    SendOutcome Send(std::span<const Bytes> datagrams, quint16 port);

private:
    SendOutcome SendOneByOne(std::span<const Bytes> datagrams, quint16 port);

    QUdpSocket& socket_;
    int interfaceIndex_;
    // Looked up at the first datagram sent one by one: Windows needs its
    // addresses, and an emulator serves one interface for all its life.
    QNetworkInterface adapter_;
};

}  // namespace vantor::sim
