#include "network_runtime.h"

#include <system_error>

namespace vantor {

UserMessage ListenerFailureMessage(DatagramReceiver::OpenError error)
{
    switch (error) {
    case DatagramReceiver::OpenError::Socket:
        return UserMessage::WithCaption(QStringLiteral("Listen reply socket:socket failure."), QStringLiteral("error"));
    case DatagramReceiver::OpenError::SetOption:
        return UserMessage::WithCaption(QStringLiteral("Listen reply socket:setsockopt failure."),
                                        QStringLiteral("error"));
    case DatagramReceiver::OpenError::Bind:
        break;
    }
    return UserMessage::WithDefaultCaption(QStringLiteral("Listen reply socket: bind failure."));
}

NetworkRuntime::NetworkRuntime(std::shared_ptr<const AdapterSource> adapters, Options options, QObject* parent)
    : QObject(parent), adapters_(std::move(adapters)), options_(std::move(options))
{
    qRegisterMetaType<vantor::UserMessage>();
    qRegisterMetaType<std::vector<vantor::ScanDevice>>();
}

NetworkRuntime::~NetworkRuntime()
{
    StopNetwork();
}

std::optional<std::vector<UserMessage>> NetworkRuntime::StartNetwork()
{
    if (running_) return std::nullopt;
    auto mac = FindLocalMac(*adapters_);
    if (auto* failure = std::get_if<LocalMacFailure>(&mac)) {
        return std::vector<UserMessage>{
            failure->message,
            UserMessage::WithCaption(QStringLiteral("Get local MAC failed!\r\nNo network adapters are connected"),
                                     QStringLiteral("error"))};
    }
    localMac_ = std::get<MacAddress>(mac);

    if (auto failure = sender_.Open(options_.sender)) return std::vector<UserMessage>{*failure};

    ReplyListener::Hooks hooks;
    // The listener thread never waits for this one: results are posted, and
    // Deliver drops whatever arrives after StopNetwork.
    hooks.deliverScanBatch = [this](std::vector<ScanDevice>&& batch) {
        QMetaObject::invokeMethod(this, [this, b = std::move(batch)]() mutable { Deliver(std::move(b)); },
                                  Qt::QueuedConnection);
    };
    hooks.listening = [this] {
        QMetaObject::invokeMethod(this, [this] {
            if (running_) emit listening();
        }, Qt::QueuedConnection);
    };
    hooks.failed = [this](DatagramReceiver::OpenError error) {
        QMetaObject::invokeMethod(this, [this, error] {
            if (running_) emit listenerFailed(ListenerFailureMessage(error));
        }, Qt::QueuedConnection);
    };
    listener_ = std::make_unique<ReplyListener>(localMac_, slot_, options_.listener, std::move(hooks));
    try {
        listener_->Start();
    } catch (const std::system_error&) {
        listener_.reset();
        sender_.Close();
        return std::vector<UserMessage>{
            UserMessage::WithAppName(QStringLiteral("Create a new thread to listen for QX9400's reply has failed."))};
    }
    running_ = true;
    return std::nullopt;
}

qint64 NetworkRuntime::SendDatagram(ByteView datagram)
{
    if (!running_) return -1;
    return sender_.Send(datagram);
}

void NetworkRuntime::StopNetwork()
{
    running_ = false;
    sender_.Close();
    if (listener_) listener_->Stop();
}

ListenerStats NetworkRuntime::stats() const
{
    return listener_ ? listener_->stats() : ListenerStats{};
}

void NetworkRuntime::Deliver(std::vector<ScanDevice>&& batch)
{
    if (running_ && !batch.empty()) emit devicesFound(batch);
}

}  // namespace vantor
