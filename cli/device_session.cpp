// SPDX-License-Identifier: Apache-2.0
#include "device_session.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>

#include "protocol/requests.h"

namespace vantor::cli {
namespace {

// How often a wait looks at the reply slot, which raises no signal of its own.
constexpr Millis SlotPollInterval{20};

}  // namespace

// The session keeps only a reference to the runtime and stops its network on destruction, so the
// runtime must outlive it.
DeviceSession::DeviceSession(NetworkRuntime& runtime, QObject* parent) : QObject(parent), runtime_(runtime)
{
    connect(&runtime_, &NetworkRuntime::devicesFound, this, &DeviceSession::OnDevices);
}

DeviceSession::~DeviceSession()
{
    runtime_.StopNetwork();
}

std::optional<DeviceSession::OpenFailure> DeviceSession::Open(Millis portWait)
{
    bool listening = false;
    std::optional<NetworkError> failure;
    QObject guard;  // drops both connections when this returns
    // Both connections are made before StartNetwork, so a signal raised during the start itself is
    // still caught; WaitUntil then returns without running its loop.
    connect(&runtime_, &NetworkRuntime::listening, &guard, [&] { listening = true; });
    connect(&runtime_, &NetworkRuntime::listenerFailed, &guard, [&](const NetworkError& e) { failure = e; });
    if (auto error = runtime_.StartNetwork()) return OpenFailure{error};
    WaitUntil([&] { return listening || failure.has_value(); }, portWait);
    // A reported failure counts even if listening was signalled too. On a plain timeout `failure`
    // is empty, which tells the caller that no network error was given.
    if (failure || !listening) {
        runtime_.StopNetwork();
        return OpenFailure{failure};
    }
    return std::nullopt;
}

void DeviceSession::Send(const Bytes& request)
{
    // A failed send is not acted on: the wait that follows tells the tale.
    runtime_.SendDatagram(request);
}

void DeviceSession::SendTo(const ScanDevice& device, const Bytes& request)
{
    runtime_.SendToDevice(request, device.arrivalInterface);
}

std::vector<ScanDevice> DeviceSession::Scan(Millis wait)
{
    // The table filters repeats, so a device left in it from an earlier scan would count as
    // already listed and be missing from found_.
    table_.ClearDevices();
    found_.clear();
    clashes_.Clear();
    const Bytes request = BuildScanRequest(localMac());
    runtime_.BeginScan(wait);
    Send(request);
    QObject guard;
    // The guard is the timer's context: with a wait of 200 ms the shot due at 300 ms dies with it,
    // and the lambda never touches a `request` that is gone.
    QTimer::singleShot(SecondScanDelay, &guard, [&] { Send(request); });
    // The condition never holds, so this runs for the whole wait while OnDevices fills found_.
    WaitUntil([] { return false; }, wait);
    runtime_.EndScan();
    return found_;
}

std::optional<ScanDevice> DeviceSession::Find(const MacAddress& mac, Millis wait)
{
    auto found = FindAll({mac}, wait);
    if (found.empty()) return std::nullopt;
    return found.front();
}

std::vector<ScanDevice> DeviceSession::FindAll(const std::vector<MacAddress>& macs, Millis wait)
{
    table_.ClearDevices();
    found_.clear();
    clashes_.Clear();
    // An empty `macs` makes this true at once, so one request goes out and the result is empty
    // without a wait.
    const auto allListed = [&] {
        return std::all_of(macs.begin(), macs.end(), [&](const MacAddress& mac) { return table_.IsListed(mac); });
    };
    const Bytes request = BuildScanRequest(localMac());
    runtime_.BeginScan(wait);
    Send(request);
    QObject guard;
    QTimer::singleShot(SecondScanDelay, &guard, [&] {
        if (!allListed()) Send(request);
    });
    WaitUntil(allListed, wait);
    runtime_.EndScan();
    std::vector<ScanDevice> found;
    // Other devices answer the same scan and land in found_ too, so only the MACs asked for are
    // picked out.
    for (const ScanDevice& d : found_) {
        if (std::find(macs.begin(), macs.end(), d.mac) != macs.end()) found.push_back(d);
    }
    return found;
}

std::optional<SlotAnswer> DeviceSession::Ask(ReplyKind kind, const ScanDevice& device, const Bytes& request,
                                             Millis wait)
{
    ReplySlot& slot = runtime_.replySlot();
    // Armed before the request leaves, so that even an immediate answer finds the slot expecting
    // this kind and MAC.
    slot.Arm(kind, device.mac);
    SendTo(device, request);
    if (!WaitUntil([&] { return slot.IsReady(); }, wait)) {
        slot.Disarm();
        return std::nullopt;
    }
    runtime_.DeliverWaiting();
    return slot.Read();
}

DeviceSession::Watch DeviceSession::WatchDevice(const MacAddress& mac,
                                                const std::function<bool(const ScanDevice&)>& accept, Millis wait)
{
    Watch watch;
    bool counting = false;
    // The lambda refers to locals of this call, so watcher_ must be reset before returning. Once
    // an answer is accepted later ones are ignored, which leaves `last` equal to `accepted`.
    watcher_ = [&](const ScanDevice& d) {
        if (!counting || d.mac != mac || watch.accepted) return;
        watch.last = d;
        if (accept(d)) watch.accepted = d;
    };
    const Bytes request = BuildScanRequest(localMac());
    QTimer rescan;
    // A single-shot timer that restarts itself: requests go out at about 0.3, 1.3 and 2.3 s, so a
    // wait of 2 s sends two.
    connect(&rescan, &QTimer::timeout, this, [&] {
        counting = true;
        Send(request);
        rescan.start(RescanInterval);
    });
    rescan.setSingleShot(true);
    rescan.start(FirstRescan);
    WaitUntil([&] { return watch.accepted.has_value(); }, wait);
    watcher_ = nullptr;
    return watch;
}

void DeviceSession::OnDevices(const DeviceBatch& batch)
{
    for (const DeviceView view : batch) {
        // The CLI keeps few devices, each as a value of its own.
        const ScanDevice d(view);
        // Runs ahead of the table, because a watched device is often listed already and its answer
        // would be skipped below.
        if (watcher_) watcher_(d);
        const auto added = table_.AddDevice(view);
        // Rescans after a change are not one scan: their answers are the
        // device's before and after, not two devices.
        if (added == DeviceTable::AddResult::AlreadyListed && !watcher_) {
            const auto listed = table_.Device(table_.RowOfMac(view.mac).value_or(-1));
            if (listed && clashes_.Add(*listed, view) && onClash_) onClash_(view.mac);
        }
        if (added != DeviceTable::AddResult::Added) continue;
        found_.push_back(d);
        if (onNewDevice_) onNewDevice_(d);
    }
    // Checked once the whole batch is stored, which lets a wait end right away instead of at the
    // next poll.
    if (recheck_) recheck_();
}

bool DeviceSession::WaitUntil(const std::function<bool()>& done, Millis wait)
{
    if (done()) return true;
    QEventLoop loop;
    const auto check = [&] {
        if (done()) loop.quit();
    };
    QTimer deadline;
    // A coarse timer may fire up to 5 % early, and the CLI promises it waited
    // the whole time it names ("did not answer ... within 1.5 s").
    deadline.setTimerType(Qt::PreciseTimer);
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, check);
    // The enclosing wait's check, if there is one, is put back afterwards. `check` refers to
    // locals here and must not stay in recheck_ past this call.
    const auto outer = std::exchange(recheck_, check);
    deadline.start(wait);
    poll.start(SlotPollInterval);
    loop.exec();
    recheck_ = outer;
    // Asked anew whichever timer ended the loop, so a condition met just as the deadline fires
    // still counts.
    return done();
}

}  // namespace vantor::cli
