// SPDX-License-Identifier: Apache-2.0
#include "sim_server.h"

#include <QNetworkDatagram>

#include <iterator>

namespace vantor::sim {
namespace {

// A burst of ten thousand scan replies should sit in the socket, not fail;
// and a test that floods the sim with requests should find each one logged.
// The system may cap both.
constexpr int SocketBufferBytes = 4 * 1024 * 1024;
// When the system will not take a datagram, its buffer is full: try again
// shortly, and give up on that datagram only after this many tries.
constexpr int RetryAfterMs = 1;
constexpr int MaxSendTries = 200;

}  // namespace

QString BindFailureText(quint16 port, QAbstractSocket::SocketError error, const QString& detail)
{
    if (error == QAbstractSocket::AddressInUseError) {
        return QString(
                   "port %1 is in use by another program (another vantor-sim, or a Vantor tool, in this network "
                   "namespace?); stop it, or give the sim a network namespace of its own")
            .arg(port);
    }
    if (error == QAbstractSocket::SocketAccessError) {
        return QString("no permission to listen on UDP port %1: %2").arg(port).arg(detail);
    }
    return QString("cannot listen on UDP port %1: %2").arg(port).arg(detail);
}

SimServer::SimServer(SimEngine engine, int interfaceIndex, LogWriter log, QObject* parent)
    : QObject(parent), engine_(std::move(engine)), sender_(socket_, interfaceIndex), log_(std::move(log))
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &SimServer::SendDue);
    connect(&socket_, &QUdpSocket::readyRead, this, &SimServer::ReadRequests);
}

std::optional<QString> SimServer::Start(quint16 port)
{
    // Not shared: a second program on the port would split the requests
    // between the two, so it must be refused rather than joined. Qt turns on
    // SO_BROADCAST for every UDP socket it makes.
    if (!socket_.bind(QHostAddress::AnyIPv4, port, QAbstractSocket::DontShareAddress)) {
        return BindFailureText(port, socket_.error(), socket_.errorString());
    }
    socket_.setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, SocketBufferBytes);
    socket_.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, SocketBufferBytes);
    clock_.start();
    return std::nullopt;
}

void SimServer::ReadRequests()
{
    while (socket_.hasPendingDatagrams()) {
        const QNetworkDatagram d = socket_.receiveDatagram();
        if (!d.isValid()) break;
        const QByteArray data = d.data();
        const ReceivedDatagram received{
            QDateTime::currentDateTimeUtc(),
            d.senderAddress().toString() + ':' + QString::number(d.senderPort()),
            ByteView(reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())),
        };
        log_(engine_.Receive(received, [this] { return clock_.elapsed(); }));
    }
    ArmTimer();
}

void SimServer::SendDue()
{
    const qint64 now = clock_.elapsed();
    std::vector<Bytes> due = engine_.TakeDue(now);
    const SendOutcome outcome = sender_.Send(due, replyPort_);
    if (outcome.sent > 0) failedTries_ = 0;
    if (outcome.sent < due.size()) {
        std::size_t keepFrom = outcome.sent;
        if (outcome.failurePermanent || ++failedTries_ >= MaxSendTries) {
            emit sendFailed(
                QString("a reply of %1 bytes could not be sent: %2").arg(due[keepFrom].size()).arg(outcome.failure));
            failedTries_ = 0;
            ++keepFrom;
        }
        engine_.PutBack(std::vector<Bytes>(std::make_move_iterator(due.begin() + static_cast<std::ptrdiff_t>(keepFrom)),
                                           std::make_move_iterator(due.end())),
                        now + RetryAfterMs);
    }
    if (outcome.sent > 0) emit datagramsSent(static_cast<int>(outcome.sent));
    ArmTimer();
}

void SimServer::ArmTimer()
{
    const auto due = engine_.NextDue();
    if (!due) return;
    timer_.start(static_cast<int>(std::clamp<qint64>(*due - clock_.elapsed(), 0, 60'000)));
}

}  // namespace vantor::sim
