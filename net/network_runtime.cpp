#include "network_runtime.h"

#include <iterator>
#include <system_error>

#include "net/platform.h"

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
    bell_.reset();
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

    OpenMailbox();
    // The listener thread never waits for this one: it leaves what it has in
    // the mailbox under a lock and rings once; Collect, on this object's
    // thread, takes everything waiting.
    ReplyListener::Hooks hooks;
    hooks.deliverScanBatch = [this](std::vector<ScanDevice>& batch) {
        Post([&](Mailbox& m) {
            if (m.devices.empty()) {
                std::swap(m.devices, batch);
            } else {
                m.devices.insert(m.devices.end(), std::make_move_iterator(batch.begin()),
                                 std::make_move_iterator(batch.end()));
                batch.clear();
            }
            // The storage of a batch already listed goes back to the
            // listener, so a burst is not spent faulting in fresh pages.
            if (spare_.capacity() > batch.capacity()) std::swap(spare_, batch);
        });
    };
    hooks.listening = [this] { Post([](Mailbox& m) { m.listening = true; }); };
    hooks.failed = [this](DatagramReceiver::OpenFailure failure) { Post([&](Mailbox& m) { m.failure = failure; }); };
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
    std::lock_guard lock(mailboxMutex_);
    mailbox_ = {};
    spare_ = {};
}

ListenerStats NetworkRuntime::stats() const
{
    return listener_ ? listener_->stats() : ListenerStats{};
}

void NetworkRuntime::OpenMailbox()
{
    if (bell_) return;
    bell_ = std::make_unique<platform::Bell>(this, [this] { Collect(); });
}

void NetworkRuntime::Post(const std::function<void(Mailbox&)>& put)
{
    bool ring = false;
    {
        std::lock_guard lock(mailboxMutex_);
        put(mailbox_);
        ring = !mailbox_.rung;
        mailbox_.rung = true;
    }
    if (ring) bell_->Ring();
}

void NetworkRuntime::Collect()
{
    Mailbox taken;
    {
        std::lock_guard lock(mailboxMutex_);
        std::swap(taken, mailbox_);
    }
    if (!running_) return;
    if (taken.listening) emit listening();
    if (taken.failure) emit listenerFailed(ListenerFailureMessage(taken.failure->step));
    if (taken.devices.empty()) return;
    emit devicesFound(taken.devices);
    taken.devices.clear();
    std::lock_guard lock(mailboxMutex_);
    if (taken.devices.capacity() > spare_.capacity()) std::swap(spare_, taken.devices);
}

}  // namespace vantor
