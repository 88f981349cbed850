// SPDX-License-Identifier: Apache-2.0
// The network layer with Qt alone, for systems without a platform file of
// their own: one datagram per read, no drop count, no scheduling hint. The
// bell and the sending are shared with other platforms (platform_qt_bell.cpp,
// platform_named_adapter.cpp).
#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QUdpSocket>
#include <QVariant>

#include <atomic>
#include <cstring>

#include "net/platform.h"

namespace vantor::platform {

// ---- The reply port

struct ReplySocket::State {
    // Made on the thread that opens it, which is the one that reads it.
    std::unique_ptr<QUdpSocket> socket;
    // Where Wake sends; 0 while nothing is bound.
    std::atomic<quint16> port{0};
};

ReplySocket::ReplySocket() : state_(std::make_unique<State>()) {}

ReplySocket::~ReplySocket()
{
    Close();
}

std::optional<DatagramReceiver::OpenFailure> ReplySocket::Open(const DatagramReceiver::Options& options)
{
    using Error = DatagramReceiver::OpenError;
    Close();
    auto socket = std::make_unique<QUdpSocket>();
    socket->setProxy(QNetworkProxy::NoProxy);
    // No address reuse: a second program on the reply port must be told, not
    // silently share the replies. Qt allows broadcasts on UDP sockets itself.
    if (!socket->bind(QHostAddress::AnyIPv4, options.port, QAbstractSocket::DontShareAddress)) {
        const auto error = socket->error();
        // Qt makes the socket and binds it in one step: only a socket that
        // could not be had at all is the first step's failure.
        const bool noSocket = error == QAbstractSocket::SocketResourceError ||
                              error == QAbstractSocket::UnsupportedSocketOperationError;
        return DatagramReceiver::OpenFailure{noSocket ? Error::Socket : Error::Bind, static_cast<int>(error)};
    }
    // Best effort: a bigger buffer only helps, and the system caps it anyway.
    socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, options.receiveBufferBytes);
    state_->port = socket->localPort();
    state_->socket = std::move(socket);
    return std::nullopt;
}

void ReplySocket::Close()
{
    state_->port = 0;
    state_->socket.reset();
}

bool ReplySocket::isOpen() const
{
    return state_->socket != nullptr;
}

int ReplySocket::receiveBufferBytes() const
{
    if (!state_->socket) return 0;
    return state_->socket->socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toInt();
}

void ReplySocket::Wait(int timeoutMs)
{
    if (state_->socket) state_->socket->waitForReadyRead(timeoutMs);
}

// An empty datagram to the bound port over loopback: it ends the wait like
// any datagram, and Receive passes over it, as no device reply is empty. No
// other way of waking a socket wait is open to Qt alone; with a timer in the
// wait instead, an idle listener would never sleep.
void ReplySocket::Wake()
{
    const quint16 port = state_->port;
    if (port == 0) return;
    QUdpSocket bell;
    bell.setProxy(QNetworkProxy::NoProxy);
    bell.writeDatagram(QByteArray(), QHostAddress(QHostAddress::LocalHost), port);
}

std::size_t ReplySocket::Receive()
{
    if (!state_->socket) return 0;
    QUdpSocket& socket = *state_->socket;
    std::size_t n = 0;
    // Counted by reads, so a stream of empty datagrams cannot hold the
    // thread here.
    for (std::size_t reads = 0; reads < Batch && socket.hasPendingDatagrams(); ++reads) {
        // A longer datagram is cut to its buffer; the rest of it is discarded.
        // Qt marks each with the interface it arrived through.
        const QNetworkDatagram d = socket.receiveDatagram(static_cast<qint64>(ReceiveBufferSize));
        if (!d.isValid()) break;
        const QByteArray bytes = d.data();
        if (bytes.isEmpty()) continue;
        std::memcpy(buffer(n), bytes.constData(), static_cast<std::size_t>(bytes.size()));
        interfaces_[n] = static_cast<int>(d.interfaceIndex());
        lengths_[n++] = static_cast<std::size_t>(bytes.size());
    }
    return n;
}

std::optional<std::uint32_t> ReplySocket::dropped() const
{
    return std::nullopt;
}

// ---- Sockets Qt opened

bool AllowBroadcast(qintptr)
{
    return true;  // Qt allows broadcasts on every UDP socket it opens
}

// ---- The adapters

std::optional<std::vector<int>> DhcpAdapterIndexes()
{
    return std::nullopt;  // only an address's lifetime tells
}

std::optional<std::vector<AddressStateFact>> AddressStates()
{
    return std::nullopt;  // Qt does not tell an address's state
}

// ---- The listener thread

bool AskForShortWakeupLatency()
{
    return false;
}

void NameThisThread(const char*) {}

std::optional<diagnosis::PortHolder> UdpPortHolder(std::uint16_t, bool& allReadable)
{
    allReadable = false;  // Qt does not say who holds a port
    return std::nullopt;
}

diagnosis::FirewallFacts ReadFirewall(std::uint16_t)
{
    return {.reading = diagnosis::FirewallReading::NotInstalled};  // no firewall this build knows how to read
}

}  // namespace vantor::platform

namespace vantor::platform {

diagnosis::System ThisSystem()
{
    return diagnosis::System::Other;
}

}  // namespace vantor::platform
