// SPDX-License-Identifier: Apache-2.0
// The emulator on the wire: requests from UDP port 60000, replies by
// broadcast to port 50000 out of one interface.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>
#include <functional>
#include <optional>

#include "reply_sender.h"
#include "sim_engine.h"

namespace vantor::sim {

class SimServer : public QObject {
    Q_OBJECT
public:
    using LogWriter = std::function<void(const QByteArray& line)>;

    // `interfaceIndex` is the interface every reply leaves by.
    SimServer(SimEngine engine, int interfaceIndex, LogWriter log, QObject* parent = nullptr);

    // Binds 0.0.0.0:`port` for requests; on failure, the text for the user.
    std::optional<QString> Start(quint16 port = RequestPort);

    // Where replies go; tests inside a namespace of their own may change it.
    void setReplyPort(quint16 port) { replyPort_ = port; }
    // The bound request port (Start may be given 0 for any free one).
    quint16 requestPort() const { return socket_.localPort(); }

    const SimEngine& engine() const { return engine_; }

signals:
    void datagramsSent(int count);
    // A reply the system would not take, even after retrying; it is dropped.
    void sendFailed(const QString& reason);

private:
    void ReadRequests();
    void SendDue();
    void ArmTimer();

    SimEngine engine_;
    QUdpSocket socket_;
    ReplySender sender_;
    LogWriter log_;
    quint16 replyPort_ = ReplyPort;
    QTimer timer_;
    QElapsedTimer clock_;
    int failedTries_ = 0;
};

// The words for a request port that cannot be bound.
QString BindFailureText(quint16 port, QAbstractSocket::SocketError error, const QString& detail);

}  // namespace vantor::sim
