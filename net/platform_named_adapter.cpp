// SPDX-License-Identifier: Apache-2.0
// Sockets where they need no library started and a datagram can name the
// adapter it leaves by (Linux, the portable build); Windows has neither.
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>

#include "net/platform.h"

namespace vantor::platform {

bool StartSocketsLibrary()
{
    return true;  // sockets need no library started here
}

void StopSocketsLibrary() {}

qint64 BroadcastOutOf(QUdpSocket& socket, const QNetworkInterface& adapter, const QByteArray& datagram,
                      const QHostAddress& destination, quint16 port, SendFailure* failure)
{
    QNetworkDatagram d(datagram, destination, port);
    d.setInterfaceIndex(static_cast<uint>(adapter.index()));
    const qint64 sent = socket.writeDatagram(d);
    if (sent < 0 && failure != nullptr) *failure = {socket.error(), socket.errorString()};
    return sent;
}

}  // namespace vantor::platform
