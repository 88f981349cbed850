// SPDX-License-Identifier: Apache-2.0
// Every request leaves here, by broadcast out of each adapter that can carry
// one (or each one chosen), so a PC without a default route, or with several
// adapters, still reaches the devices on each segment.
#pragma once

#include <QHostAddress>
#include <QUdpSocket>
#include <functional>
#include <optional>

#include "net/adapters.h"
#include "net/network_error.h"
#include "protocol/types.h"

namespace vantor {

class BroadcastSender {
public:
    struct Options {
        QHostAddress destination = QHostAddress(QHostAddress::Broadcast);
        std::uint16_t port = RequestPort;
    };

    std::optional<NetworkError> Open(const Options& options);
    void Close();
    bool isOpen() const { return socket_.state() == QAbstractSocket::BoundState; }

    // Broadcasts leave only through these adapters from now on.
    void SetAdapterChoice(ResolvedChoice choice) { choice_ = std::move(choice); }

    // The bytes sent on the first adapter that took the datagram, or -1 when
    // none did. Callers do not act on a failed send.
    qint64 Send(ByteView datagram);
    // The same out of this one adapter alone, whatever the choice: a request
    // meant for one device goes the way its answer came, so a device that
    // two adapters reach gets it once.
    qint64 SendThrough(ByteView datagram, int interfaceIndex);

private:
    qint64 SendWhere(ByteView datagram, const std::function<bool(int interfaceIndex)>& through);

    Options options_;
    ResolvedChoice choice_;
    QUdpSocket socket_;
};

}  // namespace vantor
