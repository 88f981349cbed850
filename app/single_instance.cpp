#include "app/single_instance.h"

#include <QLocalSocket>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace vantor {

namespace {
constexpr char RaiseRequest[] = "raise\n";
}

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), name_(std::move(name))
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
    return QStringLiteral("vantor-%1").arg(::getuid());
#else
    return QStringLiteral("vantor-%1").arg(qEnvironmentVariable("USERNAME"));
#endif
}

bool SingleInstance::HandOverToRunning(int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs)) return false;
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
