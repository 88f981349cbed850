// SPDX-License-Identifier: Apache-2.0
#include "network_runtime.h"

#include <QScopeGuard>

#include <algorithm>
#include <iterator>
#include <utility>
#include <system_error>

#include "net/platform.h"
#include "protocol/requests.h"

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
    qRegisterMetaType<vantor::DeviceBatch>();
    qRegisterMetaType<vantor::NetworkRuntime::ScanRecovery>();
    qRegisterMetaType<vantor::AdapterSendFault>();
    connect(&scanWatch_, &QTimer::timeout, this, &NetworkRuntime::WatchScan);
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
    const auto list = GetAdapterList(*adapters_);
    auto mac = FindLocalMac(list);
    if (auto* failure = std::get_if<NetworkFailure>(&mac)) return NetworkError{*failure};
    localMac_ = std::get<MacAddress>(mac);
    resolved_ = Resolve(list);
    // The requests name the adapter they leave by where one was chosen; a
    // chosen adapter that is not Ethernet leaves the PC's first one named.
    if (list && !resolved_.everyAdapter) {
        AdapterList chosen;
        for (const AdapterInfo& a : *list) {
            if (resolved_.SendsThrough(a.interfaceIndex)) chosen.push_back(a);
        }
        const auto own = FindLocalMac(std::optional<AdapterList>(std::move(chosen)));
        if (const auto* chosenMac = std::get_if<MacAddress>(&own)) localMac_ = *chosenMac;
    }

    if (auto failure = sender_.Open(options_.sender)) return failure;
    sender_.SetAdapterChoice(resolved_);

    OpenMailbox();
    // The listener thread never waits for this one: it leaves what it has in
    // the mailbox under a lock and rings once; Collect, on this object's
    // thread, takes everything waiting.
    ReplyListener::Hooks hooks;
    hooks.deliverScanBatch = [this](DeviceBatch& batch) {
        Post([&](Mailbox& m) {
            m.devices.Append(batch);
            // The storage of a batch already listed goes back to the
            // listener, so a burst is not spent faulting in fresh pages.
            if (spare_.capacity() > batch.capacity()) std::swap(spare_, batch);
        });
    };
    hooks.listening = [this] { Post([](Mailbox& m) { m.listening = true; }); };
    hooks.failed = [this](DatagramReceiver::OpenFailure failure) { Post([&](Mailbox& m) { m.failure = failure; }); };
    hooks.beforeDrain = options_.listenerBeforeDrain;
    listener_ = std::make_unique<ReplyListener>(localMac_, slot_, options_.listener, std::move(hooks));
    listener_->SetAdapterChoice(resolved_);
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
    ResolveChoice();
    return Send(datagram);
}

qint64 NetworkRuntime::Send(ByteView datagram)
{
    return Reported(sender_.Send(datagram));
}

qint64 NetworkRuntime::Reported(qint64 sent)
{
    for (const AdapterSendFault& fault : sender_.TakeFaults()) emit sendFailed(fault);
    return sent;
}

qint64 NetworkRuntime::SendToDevice(ByteView datagram, int arrivalInterface)
{
    if (!running_) return -1;
    const auto list = GetAdapterList(*adapters_);
    const ResolvedChoice& now = Adopt(Resolve(list));
    // An adapter gone since (re-plugged, its index new) no longer names the
    // way: the device is then asked on every chosen adapter.
    const bool there = list && std::any_of(list->begin(), list->end(), [&](const AdapterInfo& a) {
                           return a.interfaceIndex == arrivalInterface && a.isUp;
                       });
    if (arrivalInterface != 0 && there && now.Admits(arrivalInterface)) {
        // Refused, with the reason, when that adapter no longer carries a scan.
        return Reported(sender_.SendThrough(datagram, arrivalInterface));
    }
    return Send(datagram);
}

void NetworkRuntime::SetAdapterChoice(AdapterChoice choice, WhenNoneThere whenNoneThere)
{
    choice_ = std::move(choice);
    whenNoneThere_ = whenNoneThere;
    ResolveChoice();
}

ResolvedChoice NetworkRuntime::Resolve(const std::optional<AdapterList>& adapters) const
{
    ResolvedChoice resolved = vantor::ResolveChoice(adapters, choice_);
    if (resolved.nothingThere() && whenNoneThere_ == WhenNoneThere::UseEveryAdapter) {
        ResolvedChoice every;
        every.missing = std::move(resolved.missing);
        every.unusable = std::move(resolved.unusable);
        return every;
    }
    return resolved;
}

const ResolvedChoice& NetworkRuntime::ResolveChoice()
{
    return Adopt(Resolve(GetAdapterList(*adapters_)));
}

const ResolvedChoice& NetworkRuntime::Adopt(ResolvedChoice now)
{
    // The listener copies a new choice into its thread: only a change is one.
    if (now != resolved_) {
        resolved_ = std::move(now);
        sender_.SetAdapterChoice(resolved_);
        if (listener_) listener_->SetAdapterChoice(resolved_);
    }
    return resolved_;
}

void NetworkRuntime::BeginScan(std::chrono::milliseconds length)
{
    ResolveChoice();
    const ListenerStats now = stats();
    recovery_ = {};
    recovery_.dropsKnown = now.systemDropsKnown;
    dropsAtStart_ = now.systemDropped;
    dropsSeen_ = 0;
    lastDropMs_ = -1;
    lateRequestSent_ = false;
    scanLength_ = length;
    scanClock_.start();
    scanWatch_.start(ScanWatchInterval);
}

std::optional<std::chrono::milliseconds> NetworkRuntime::LateRequestAt(std::chrono::milliseconds length)
{
    // Four ticks of slack: with only the two-thirds mark, a 1.5 s scan had a
    // window of one tick, and a late timer missed it.
    const auto at = std::min(length * 2 / 3, length - AnswerRoom - 4 * ScanWatchInterval);
    // Sent in the first half, it would only repeat the scan's own requests.
    if (at < length / 2) return std::nullopt;
    return at;
}

void NetworkRuntime::EndScan()
{
    scanWatch_.stop();
}

void NetworkRuntime::WatchScan()
{
    const qint64 elapsed = scanClock_.elapsed();
    const qint64 left = scanLength_.count() - elapsed;
    if (!running_ || left <= 0) {
        EndScan();
        return;
    }
    const ListenerStats now = stats();
    recovery_.dropsKnown = now.systemDropsKnown;
    const bool roomToAnswer = left >= AnswerRoom.count();
    const auto askAgain = [&] {
        Send(BuildScanRequest(localMac_));
        ++recovery_.askedAgain;
        emit askedAgain(recovery_);
    };
    if (!now.systemDropsKnown) {
        const auto lateAt = LateRequestAt(scanLength_);
        if (!lateRequestSent_ && lateAt && elapsed >= lateAt->count() && roomToAnswer) {
            lateRequestSent_ = true;
            askAgain();
        }
        return;
    }
    // Unsigned: a counter that wrapped still gives the right difference.
    const std::uint32_t dropped = now.systemDropped - dropsAtStart_;
    if (dropped != dropsSeen_) {
        dropsSeen_ = dropped;
        recovery_.dropped = dropped;
        lastDropMs_ = elapsed;
        return;
    }
    if (lastDropMs_ >= 0 && elapsed - lastDropMs_ >= DropsSettle.count() && roomToAnswer &&
        recovery_.askedAgain < MaxAskAgain) {
        lastDropMs_ = -1;
        askAgain();
    }
}

void NetworkRuntime::StopNetwork()
{
    EndScan();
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
    if (taken.failure) {
        NetworkError error = ListenerError(*taken.failure);
        if (error.failure == NetworkFailure::ListenerBind) {
            bool allReadable = false;
            error.holder = platform::UdpPortHolder(options_.listener.port, allReadable);
        }
        emit listenerFailed(error);
    }
    if (taken.devices.empty()) return;
    emit devicesFound(taken.devices);
    taken.devices.Clear();
    std::lock_guard lock(mailboxMutex_);
    if (taken.devices.capacity() > spare_.capacity()) std::swap(spare_, taken.devices);
}

}  // namespace vantor
