// SPDX-License-Identifier: Apache-2.0
#include "network_runtime.h"

#include <QScopeGuard>

#include <iterator>
#include <utility>
#include <system_error>

#include "net/platform.h"

namespace vantor {

namespace {

NetworkError ListenerError(const DatagramReceiver::OpenFailure& failure)
{
    switch (failure.step) {
    case DatagramReceiver::OpenError::Socket:
        return {NetworkFailure::ListenerSocket, failure.systemError};
    case DatagramReceiver::OpenError::SetOption:
        return {NetworkFailure::ListenerOption, failure.systemError};
    case DatagramReceiver::OpenError::Bind:
        break;
    }
    return {NetworkFailure::ListenerBind, failure.systemError};
}

}  // namespace

NetworkRuntime::NetworkRuntime(std::shared_ptr<const AdapterSource> adapters, Options options, QObject* parent)
    : QObject(parent), adapters_(std::move(adapters)), options_(std::move(options))
{
    qRegisterMetaType<vantor::NetworkError>();
    qRegisterMetaType<std::vector<vantor::ScanDevice>>();
}

NetworkRuntime::~NetworkRuntime()
{
    StopNetwork();
    bell_.reset();
}

std::optional<NetworkError> NetworkRuntime::StartNetwork()
{
    if (running_) return std::nullopt;
    // Before anything else of the network; ended by StopNetwork, or here
    // when a later step fails.
    if (!platform::StartSocketsLibrary()) return NetworkError{NetworkFailure::SocketsLibrary};
    auto library = qScopeGuard([] { platform::StopSocketsLibrary(); });
    auto mac = FindLocalMac(GetAdapterList(*adapters_));
    if (auto* failure = std::get_if<NetworkFailure>(&mac)) return NetworkError{*failure};
    localMac_ = std::get<MacAddress>(mac);

    if (auto failure = sender_.Open(options_.sender)) return failure;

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
    } catch (const std::system_error& e) {
        listener_.reset();
        sender_.Close();
        return NetworkError{NetworkFailure::ListenerThread, e.code().value()};
    }
    library.dismiss();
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
    const bool wasRunning = std::exchange(running_, false);
    sender_.Close();
    if (listener_) listener_->Stop();
    if (wasRunning) platform::StopSocketsLibrary();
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
    if (taken.failure) emit listenerFailed(ListenerError(*taken.failure));
    if (taken.devices.empty()) return;
    emit devicesFound(taken.devices);
    taken.devices.clear();
    std::lock_guard lock(mailboxMutex_);
    if (taken.devices.capacity() > spare_.capacity()) std::swap(spare_, taken.devices);
}

}  // namespace vantor
