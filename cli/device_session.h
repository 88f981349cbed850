// SPDX-License-Identifier: Apache-2.0
// The conversations vantor-cli has with devices, on top of the network
// runtime: scans, finding one device, asking it and waiting for its answer,
// and watching it after a change. Every wait runs the Qt event loop and ends
// at a deadline; nothing sleeps.
#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <vector>

#include "cli/command_line.h"
#include "net/device_table.h"
#include "net/network_runtime.h"
#include "protocol/mac_clash.h"

namespace vantor::cli {

class DeviceSession : public QObject {
    Q_OBJECT
public:
    // The scan request is sent twice, this far apart, as the window does.
    static constexpr Millis SecondScanDelay{300};
    // After a set-address request: the first look, then the rhythm of rescans.
    static constexpr Millis FirstRescan{300};
    static constexpr Millis RescanInterval{1000};

    explicit DeviceSession(NetworkRuntime& runtime, QObject* parent = nullptr);
    ~DeviceSession() override;

    // Why a session could not start: the network's own failure, or none
    // when the reply port did not open in time.
    struct OpenFailure {
        std::optional<NetworkError> network;
    };
    // Starts the network and waits until the reply port is open. Absent on
    // success.
    std::optional<OpenFailure> Open(Millis portWait = Millis{10000});

    // Every device that answered within `wait`, each once, in arrival order.
    // The runtime asks again when the system dropped answers meanwhile.
    std::vector<ScanDevice> Scan(Millis wait);
    // The MACs more than one device answered as in the last Scan or Find.
    const MacClashes& clashes() const { return clashes_; }
    // Ends as soon as the device answers; the second request is sent only
    // if it has not answered by then.
    std::optional<ScanDevice> Find(const MacAddress& mac, Millis wait);
    // One scan for many devices: ends as soon as all of them have answered,
    // or when `wait` passes. The devices found, in arrival order.
    std::vector<ScanDevice> FindAll(const std::vector<MacAddress>& macs, Millis wait);
    // What the runtime did for the last scan: drops seen, requests sent again.
    NetworkRuntime::ScanRecovery scanRecovery() const { return runtime_.scanRecovery(); }
    // Sends `request` to the device the way its answer came, and waits for
    // the answer of this kind from it.
    std::optional<SlotAnswer> Ask(ReplyKind kind, const ScanDevice& device, const Bytes& request, Millis wait);
    // A scan request, out through every chosen adapter.
    void Send(const Bytes& request);
    // A request meant for this device alone: out through the adapter its
    // answer came through, so a device two adapters reach gets it once.
    void SendTo(const ScanDevice& device, const Bytes& request);

    struct Watch {
        std::optional<ScanDevice> accepted;  // the first answer `accept` took
        std::optional<ScanDevice> last;      // the device's latest answer to a rescan
    };
    // Scans again and again until `accept` takes one of the device's answers
    // or `wait` passes. Only answers to these rescans count: anything that
    // comes in before the first of them may tell of the time before.
    Watch WatchDevice(const MacAddress& mac, const std::function<bool(const ScanDevice&)>& accept, Millis wait);

    const MacAddress& localMac() const { return runtime_.localMac(); }
    // Called with each device the moment it first answers a Scan or Find,
    // for output that grows as the answers come; nullptr to stop.
    void OnNewDevice(std::function<void(const ScanDevice&)> call) { onNewDevice_ = std::move(call); }
    // Called with a MAC the moment a further device answers as it; nullptr
    // to stop.
    void OnClash(std::function<void(const MacAddress&)> call) { onClash_ = std::move(call); }

private:
    void OnDevices(const DeviceBatch& batch);
    // Runs the event loop until done() holds or `wait` passes.
    bool WaitUntil(const std::function<bool()>& done, Millis wait);

    NetworkRuntime& runtime_;
    DeviceTable table_;
    std::vector<ScanDevice> found_;
    std::function<void(const ScanDevice&)> watcher_;
    std::function<void()> recheck_;
    std::function<void(const ScanDevice&)> onNewDevice_;
    std::function<void(const MacAddress&)> onClash_;
    MacClashes clashes_;
};

}  // namespace vantor::cli
