// SPDX-License-Identifier: Apache-2.0
// The tool's two endpoints for one run: requests out by broadcast, replies in
// on their own thread. Returns results and failure codes; shows nothing.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "net/adapters.h"
#include "net/broadcast_sender.h"
#include "net/device_channel.h"
#include "net/reply_listener.h"
#include "net/reply_slot.h"
#include "net/network_error.h"

namespace vantor {

namespace platform {
class Bell;
}  // namespace platform

class NetworkRuntime : public QObject, public DeviceChannel {
    Q_OBJECT
public:
    struct Options {
        BroadcastSender::Options sender;
        DatagramReceiver::Options listener;
        // For benchmarks: see ReplyListener::Hooks::beforeDrain.
        std::function<void()> listenerBeforeDrain;
    };

    // What the runtime did for one scan beyond the requests its caller sent.
    struct ScanRecovery {
        bool dropsKnown = false;       // whether the system reports what it drops
        std::uint32_t dropped = 0;     // answers the system threw away while the scan lasted
        int askedAgain = 0;            // scan requests the runtime sent again
        friend bool operator==(const ScanRecovery&, const ScanRecovery&) = default;
    };
    // Extra requests one scan may send after drops: each one brings every
    // device's answer again, so more would only feed the flood.
    static constexpr int MaxAskAgain = 3;
    // How long the drop count must stand still before asking again: asking
    // while a burst still overflows the buffer only adds to it.
    static constexpr std::chrono::milliseconds DropsSettle{150};
    // The least time a scan must have left for a request sent again to be
    // worth it: the devices need that long to answer.
    static constexpr std::chrono::milliseconds AnswerRoom{500};
    static constexpr std::chrono::milliseconds ScanWatchInterval{50};
    // When a scan whose drops cannot be known sends its one request more:
    // two thirds into it, but early enough that a watch tick arriving a few
    // intervals late (a loaded machine) still leaves AnswerRoom. Empty when
    // the scan is too short for a request both late and answered.
    static std::optional<std::chrono::milliseconds> LateRequestAt(std::chrono::milliseconds length);

    explicit NetworkRuntime(std::shared_ptr<const AdapterSource> adapters = std::make_shared<SystemAdapterSource>(),
                            Options options = {}, QObject* parent = nullptr);
    ~NetworkRuntime() override;

    // Absent on success; otherwise why the network cannot be used. The reply
    // port is opened on the listener thread: listening() or listenerFailed()
    // tells how that went.
    std::optional<NetworkError> StartNetwork();
    // Out through every chosen adapter, the choice held against the adapters
    // there now.
    qint64 SendDatagram(ByteView datagram) override;
    // Out through the adapter the device's answer came through alone, while
    // it is there and chosen; else as SendDatagram.
    qint64 SendToDevice(ByteView datagram, int arrivalInterface) override;

    // What happens while not one chosen adapter is there: nothing is sent and
    // nothing counts until one comes back (a command that runs on), or every
    // adapter is used meanwhile (the window, whose user cannot wait blind).
    enum class WhenNoneThere { Wait, UseEveryAdapter };
    // The adapters requests leave through and answers count from, by name;
    // empty for every adapter that can broadcast. Held against the adapters
    // there now at once and again before each scan and request; the local MAC
    // comes from the first chosen Ethernet adapter when the choice is made
    // before StartNetwork.
    void SetAdapterChoice(AdapterChoice choice, WhenNoneThere whenNoneThere = WhenNoneThere::Wait);
    const AdapterChoice& adapterChoice() const { return choice_; }
    // The choice as it stood at the last scan or request. With
    // UseEveryAdapter and none there: every adapter, the chosen names missing.
    const ResolvedChoice& resolvedChoice() const { return resolved_; }
    // Holds the choice against the adapters there now; what it came to.
    const ResolvedChoice& ResolveChoice();

    // A scan whose requests the caller sends has begun now and lasts
    // `length`. While it lasts, when the system reports answers it dropped,
    // the runtime sends the scan request again once the burst has passed (at
    // most MaxAskAgain times, and only with AnswerRoom left), so the devices
    // whose answers were lost answer again. Where the system does not report
    // drops, it sends one request more late in the scan instead (LateRequestAt).
    // A new scan ends the one before.
    void BeginScan(std::chrono::milliseconds length);
    void EndScan();
    // The current or last scan's.
    ScanRecovery scanRecovery() const { return recovery_; }
    // Delivers now what the listener has handed over and not yet been
    // delivered (devicesFound and the rest), as the next turn of the event
    // loop would: a caller that has a device's answer sees every scan answer
    // that came in before it.
    void DeliverWaiting() { Collect(); }
    // Closes both endpoints and joins the listener; no result is delivered after.
    void StopNetwork();

    bool isRunning() const { return running_; }
    const MacAddress& localMac() const override { return localMac_; }
    std::uint16_t replyPort() const { return options_.listener.port; }
    ReplySlot& replySlot() override { return slot_; }
    const AdapterSource& adapters() const override { return *adapters_; }
    ListenerStats stats() const;

signals:
    // Scan results in the order they arrived, a batch at a time.
    void devicesFound(const vantor::DeviceBatch& batch);
    void listening();
    void listenerFailed(const vantor::NetworkError& error);
    // After each request the runtime sent again for the current scan.
    void askedAgain(const vantor::NetworkRuntime::ScanRecovery& recovery);
    // An adapter a broadcast could not leave by, once per adapter and
    // StartNetwork, as soon as it happens.
    void sendFailed(const vantor::AdapterSendFault& fault);

private:
    // What the listener thread has for this object's thread.
    struct Mailbox {
        DeviceBatch devices;
        bool listening = false;
        std::optional<DatagramReceiver::OpenFailure> failure;
        bool rung = false;
    };
    ResolvedChoice Resolve(const std::optional<AdapterList>& adapters) const;
    // Hands the choice to both endpoints.
    const ResolvedChoice& Adopt(ResolvedChoice now);
    void OpenMailbox();
    void Post(const std::function<void(Mailbox&)>& put);
    void Collect();
    void WatchScan();
    qint64 Send(ByteView datagram);
    // Passes `sent` on after naming the sender's new faults.
    qint64 Reported(qint64 sent);

    std::shared_ptr<const AdapterSource> adapters_;
    Options options_;
    MacAddress localMac_{};
    BroadcastSender sender_;
    ReplySlot slot_;
    std::unique_ptr<ReplyListener> listener_;
    bool running_ = false;
    AdapterChoice choice_;
    WhenNoneThere whenNoneThere_ = WhenNoneThere::Wait;
    ResolvedChoice resolved_;

    // The scan being watched.
    QTimer scanWatch_;
    QElapsedTimer scanClock_;
    std::chrono::milliseconds scanLength_{0};
    std::uint32_t dropsAtStart_ = 0;
    std::uint32_t dropsSeen_ = 0;
    qint64 lastDropMs_ = -1;  // when the count last grew; -1 while nothing waits for a request
    bool lateRequestSent_ = false;
    ScanRecovery recovery_;

    std::mutex mailboxMutex_;
    Mailbox mailbox_;
    DeviceBatch spare_;  // emptied batch storage on its way back; under mailboxMutex_
    std::unique_ptr<platform::Bell> bell_;
};

}  // namespace vantor

Q_DECLARE_METATYPE(vantor::DeviceBatch)
Q_DECLARE_METATYPE(vantor::NetworkRuntime::ScanRecovery)
Q_DECLARE_METATYPE(vantor::AdapterSendFault)
