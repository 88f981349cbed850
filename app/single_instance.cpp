// SPDX-License-Identifier: Apache-2.0
#include "app/single_instance.h"

#include "app/foreground.h"

#include <QLocalSocket>
#include <QStandardPaths>

namespace vantor {

namespace {
constexpr char RaiseRequest[] = "raise\n";
}

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), name_(ServerName(name))
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::OnConnection);
}

SingleInstance::~SingleInstance()
{
    Close();
}

QString SingleInstance::DefaultName()
{
#ifdef Q_OS_UNIX
    return QStringLiteral("vantor");
#else
    return QStringLiteral("vantor-%1").arg(qEnvironmentVariable("USERNAME"));
#endif
}

QString SingleInstance::ServerName(const QString& name)
{
#ifdef Q_OS_UNIX
    // Not the temporary folder: every user shares it, and a test run there
    // would meet the tool its user has open.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!folder.isEmpty()) return folder + QLatin1Char('/') + name;
#endif
    return name;
}

bool SingleInstance::HandOverToRunning(int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs)) return false;
    // Before asking: the running tool may take the foreground once it reads this.
    LetServerTakeForeground(socket.socketDescriptor());
    socket.write(RaiseRequest);
    socket.flush();
    socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::Listen()
{
    if (server_.isListening()) return true;
    if (server_.listen(name_)) return true;
    // Nobody answered HandOverToRunning, so a socket by that name is a
    // leftover of a tool that ended without closing it.
    QLocalServer::removeServer(name_);
    return server_.listen(name_);
}

void SingleInstance::Close()
{
    server_.close();
}

void SingleInstance::OnConnection()
{
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Anything but the one request is ignored: only the user's own
            // programs can connect, but none of them gets to do more.
            if (socket->bytesAvailable() > 64) {
                socket->abort();
                return;
            }
            if (socket->canReadLine() && socket->readLine() == RaiseRequest) emit raiseRequested();
        });
    }
}

}  // namespace vantor
