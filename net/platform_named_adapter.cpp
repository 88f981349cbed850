// SPDX-License-Identifier: Apache-2.0
// Sockets where they need no library started and a datagram can name the
// adapter it leaves by (Linux, the portable build); Windows has neither.
#include <QNetworkDatagram>
#include <QUdpSocket>

#include <cerrno>

#include "net/platform.h"

namespace vantor::platform {

bool StartSocketsLibrary()
{
    return true;  // sockets need no library started here
}

void StopSocketsLibrary() {}

bool BroadcastNeedsOwnAddress()
{
    return false;
}

qint64 BroadcastOutOf(QUdpSocket& socket, int interfaceIndex, AddressValue, const QByteArray& datagram,
                      const QHostAddress& destination, quint16 port, SendFailure* failure)
{
    // The system picks the source address, from another adapter where this
    // one has none.
    QNetworkDatagram d(datagram, destination, port);
    d.setInterfaceIndex(static_cast<uint>(interfaceIndex));
    errno = 0;
    const qint64 sent = socket.writeDatagram(d);
    // Qt words most refusals "Unable to send a message"; the system's own
    // words tell a firewall's refusal from a missing route.
    const int error = errno;
    if (sent < 0 && failure != nullptr) {
        *failure = {socket.error(), error != 0 ? qt_error_string(error) : socket.errorString()};
    }
    return sent;
}

}  // namespace vantor::platform
