// SPDX-License-Identifier: Apache-2.0
#include "app/scan_cycle.h"

#include <QThread>
#include <QTimer>
#include <QTimerEvent>

#include "protocol/requests.h"

namespace vantor {

ScanCycle::ScanCycle(NetworkRuntime& network, QObject* parent) : QObject(parent), network_(network)
{
    connect(&network_, &NetworkRuntime::devicesFound, this, &ScanCycle::OnDevicesFound);
    connect(&network_, &NetworkRuntime::sendFailed, this, &ScanCycle::OnSendFailed);
}

ScanCycle::StartResult ScanCycle::Start()
{
    if (running_) return StartResult::StillRunning;
    ResolveAdapters();
    devices_.ClearDevices();
    emit progressed(0);
    emit restarted();
    pause_(std::chrono::milliseconds(StartDelay));
    const Bytes request = BuildScanRequest(network_.localMac());
    // The runtime asks again within the scan's time when the system dropped
    // answers; the two timed requests below stay as they are.
    diagnosis_.ScanStarting();
    // Answers count until the bar is full, and one tick more for the last ones on their way.
    network_.BeginScan(std::chrono::milliseconds(TicksLength + TickInterval));
    network_.SendDatagram(request);
    ticks_ = 0;
    running_ = true;
    // Precise, because a coarse tick may come up to 5 % early and the scan
    // would then end before the devices had their full time to answer.
    timer_.start(TickInterval, Qt::PreciseTimer, this);
    pause_(std::chrono::milliseconds(RepeatDelay));
    network_.SendDatagram(request);
    return StartResult::Started;
}

void ScanCycle::Stop()
{
    timer_.stop();
}

void ScanCycle::ResolveAdapters()
{
    const ResolvedChoice& now = network_.ResolveChoice();
    if (!now.everyAdapter || now.missing.isEmpty()) {
        awaySaid_.clear();
        return;
    }
    Away away;
    for (const QString& name : now.missing) {
        const auto unusable = now.unusable.constFind(name);
        away.emplace_back(name, unusable == now.unusable.cend() ? std::nullopt : std::optional(*unusable));
    }
    // Said again only when what is away, or why, changed.
    if (away == awaySaid_) return;
    awaySaid_ = std::move(away);
    emit adaptersAway(now);
}

void ScanCycle::HoldThread(std::chrono::milliseconds pause)
{
    QThread::msleep(static_cast<unsigned long>(pause.count()));
}

void ScanCycle::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == timer_.timerId()) {
        OnTick();
        return;
    }
    QObject::timerEvent(event);
}

void ScanCycle::OnTick()
{
    if (ticks_ > TickLimit) {
        timer_.stop();
        running_ = false;
        Outcome outcome;
        outcome.devices = devices_.rowCount();
        outcome.sendFaults = std::exchange(sendFaults_, {});
        outcome.finding = diagnosis_.ScanEnded(static_cast<std::size_t>(outcome.devices));
        emit finished(outcome);
        return;
    }
    emit progressed(ticks_ * 10);
    ++ticks_;
}

void ScanCycle::OnDevicesFound(const DeviceBatch& batch)
{
    if (devices_.AddDevices(batch) == DeviceTable::AddResult::OutOfMemory) emit outOfMemory();
}

void ScanCycle::OnSendFailed(const AdapterSendFault& fault)
{
    sendFaults_.push_back(fault);
    // Told in the middle of a scan, a fault would hold its timed requests;
    // outside one (the first request of a scan goes out before the scan
    // counts as running), once the requests under way have returned.
    if (!running_) QTimer::singleShot(0, this, &ScanCycle::TellSendFaults);
}

void ScanCycle::TellSendFaults()
{
    // Another fault's turn may have told this one already.
    if (sendFaults_.empty()) return;
    emit sendFailed(std::exchange(sendFaults_, {}));
}

}  // namespace vantor
