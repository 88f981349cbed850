// SPDX-License-Identifier: Apache-2.0
// One timed scan after another: the pause before the first request, the two
// requests, the ticks that carry the progress to its end, the answers
// collected into the device list meanwhile, and what is to be told once a
// scan is over. Says nothing itself: whoever shows the scan listens.
#pragma once

#include <QBasicTimer>
#include <QObject>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "app/device_list_model.h"
#include "app/scan_diagnosis.h"
#include "net/network_runtime.h"

namespace vantor {

class ScanCycle : public QObject {
    Q_OBJECT
public:
    static constexpr int TickInterval = 500;  // ms
    static constexpr int TickLimit = 10;
    static constexpr int StartDelay = 500;   // ms
    static constexpr int RepeatDelay = 300;  // ms
    // The ticks from the first request to the full bar, the last one included.
    static constexpr int TicksLength = (TickLimit + 1) * TickInterval;  // ms
    // What a user waits for a scan: the pause before it, the one between its
    // two requests, its ticks.
    static constexpr int Length = StartDelay + RepeatDelay + TicksLength;  // ms

    enum class StartResult { Started, StillRunning };

    // What a scan leaves to be told once it is over.
    struct Outcome {
        int devices = 0;
        // Adapters a request of this scan could not leave by, in the order
        // they failed.
        std::vector<AdapterSendFault> sendFaults;
        // What stands in the way of missing answers, once per run.
        std::optional<diagnosis::Finding> finding;
    };

    explicit ScanCycle(NetworkRuntime& network, QObject* parent = nullptr);

    // A new scan, unless one is running. Returns after both requests have
    // left: the pauses hold this thread on purpose, as the devices and their
    // users expect of a scan; the listener keeps receiving meanwhile.
    StartResult Start();
    // No tick after this; the scan that ran never finishes. For the end of the run.
    void Stop();
    bool running() const { return running_; }

    // What the two pauses do; by default they hold this thread for the time
    // given. A test puts its own here to act during the pauses.
    using Pause = std::function<void(std::chrono::milliseconds)>;
    void SetPause(Pause pause) { pause_ = std::move(pause); }

    DeviceListModel& devices() { return devices_; }
    const DeviceListModel& devices() const { return devices_; }
    const ScanDiagnosis& diagnosis() const { return diagnosis_; }

signals:
    // The adapters chosen are away and every adapter is used instead; sent
    // as a scan starts, only when what is away, or why, changed.
    void adaptersAway(const vantor::ResolvedChoice& now);
    // The list emptied and the progress back at 0, just before the pauses:
    // what is to be seen during them has to be shown now.
    void restarted();
    // The share of the scan's ticks gone by, in tens: 0 as it starts, 100 at
    // the last tick before it ends.
    void progressed(int percent);
    // After the tick that ends a scan.
    void finished(const vantor::ScanCycle::Outcome& outcome);
    // Adapters a request sent outside a scan could not leave by, once that
    // request has returned.
    void sendFailed(const std::vector<vantor::AdapterSendFault>& faults);
    // A device's answer could not be kept in the list.
    void outOfMemory();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // The chosen adapters away, each with why when it is there and unusable.
    using Away = std::vector<std::pair<QString, std::optional<UnusedReason>>>;
    static void HoldThread(std::chrono::milliseconds pause);
    void ResolveAdapters();
    void OnTick();
    void OnDevicesFound(const DeviceBatch& batch);
    void OnSendFailed(const AdapterSendFault& fault);
    void TellSendFaults();

    NetworkRuntime& network_;
    ScanDiagnosis diagnosis_{network_};
    DeviceListModel devices_;
    bool running_ = false;
    int ticks_ = 0;
    QBasicTimer timer_;
    Pause pause_ = HoldThread;
    std::vector<AdapterSendFault> sendFaults_;  // not told yet
    Away awaySaid_;                             // the adapters last said to be away
};

}  // namespace vantor

Q_DECLARE_METATYPE(vantor::ScanCycle::Outcome)
