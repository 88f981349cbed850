// SPDX-License-Identifier: Apache-2.0
// Every request leaves here, by broadcast out of each adapter that can carry
// one (or each one chosen), so a PC without a default route, or with several
// adapters, still reaches the devices on each segment.
#pragma once

#include <QHostAddress>
#include <QSet>
#include <QUdpSocket>
#include <functional>
#include <optional>
#include <vector>

#include "net/adapters.h"
#include "net/network_error.h"
#include "protocol/types.h"

namespace vantor {

// A broadcast that could not leave by one adapter.
struct AdapterSendFault {
    QString adapter;                     // the name --interface takes
    std::optional<UnusedReason> unused;  // a chosen adapter that carries no scan now
    QString systemText;                  // otherwise the system's words for the failure
    friend bool operator==(const AdapterSendFault&, const AdapterSendFault&) = default;
};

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
    // none did. An adapter that did not take it is kept for TakeFaults.
    qint64 Send(ByteView datagram);
    // The same out of this one adapter alone, whatever the choice: a request
    // meant for one device goes the way its answer came, so a device that
    // two adapters reach gets it once.
    qint64 SendThrough(ByteView datagram, int interfaceIndex);

    // Each adapter's first failed send since Open, once: one that fails on
    // every scan would otherwise be named on every scan.
    std::vector<AdapterSendFault> TakeFaults() { return std::exchange(faults_, {}); }

private:
    // Out of each adapter `through` takes that carries a scan now; one that
    // does not is a fault when `chosen`: only then did anyone expect it to send.
    qint64 SendWhere(ByteView datagram, const std::function<bool(int interfaceIndex)>& through, bool chosen);
    void Fault(AdapterSendFault fault);

    Options options_;
    ResolvedChoice choice_;
    QUdpSocket socket_;
    std::vector<AdapterSendFault> faults_;
    QSet<QString> faulted_;  // adapters named since Open
};

}  // namespace vantor
