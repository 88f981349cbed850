// SPDX-License-Identifier: Apache-2.0
#include "reply_sender.h"

#include "net/platform.h"

namespace vantor::sim {

// Broadcasts datagrams out of one interface. Send tries the platform's batch call first and uses
// SendOneByOne only when that yields no outcome at all.
SendOutcome ReplySender::SendOneByOne(std::span<const Bytes> datagrams, quint16 port)
{
    // A lookup that finds nothing leaves adapter_ invalid, so the next call tries again; a valid
    // one is kept.
    if (!adapter_.isValid()) adapter_ = QNetworkInterface::interfaceFromIndex(interfaceIndex_);
    // Where a broadcast leaves from the adapter's own address (Windows), its
    // first one: one reply per request, however many addresses it has.
    AddressValue from = 0;
    for (const QNetworkAddressEntry& entry : adapter_.addressEntries()) {
        if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol) continue;
        from = entry.ip().toIPv4Address();
        break;
    }
    SendOutcome outcome;
    for (const Bytes& bytes : datagrams) {
        const QByteArray datagram(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
        vantor::platform::SendFailure failure;
        // Stops at the first failure, so sent counts an unbroken run from the start: if the third
        // of five fails, sent is 2 and the unsent ones begin at index 2.
        if (vantor::platform::BroadcastOutOf(socket_, interfaceIndex_, from, datagram,
                                             QHostAddress(QHostAddress::Broadcast), port, &failure) < 0) {
            outcome.failure = failure.text.isEmpty() ? QStringLiteral("the interface has no IPv4 address to send from")
                                                     : failure.text;
            outcome.failurePermanent = failure.error == QAbstractSocket::DatagramTooLargeError;
            break;
        }
        ++outcome.sent;
    }
    return outcome;
}

SendOutcome ReplySender::Send(std::span<const Bytes> datagrams, quint16 port)
{
    // A batch outcome is returned even when it reports a failure.
    if (auto batch = platform::SendBroadcastBatch(socket_.socketDescriptor(), interfaceIndex_, datagrams, port)) {
        return *std::move(batch);
    }
    return SendOneByOne(datagrams, port);
}

}  // namespace vantor::sim
