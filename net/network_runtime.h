// SPDX-License-Identifier: Apache-2.0
// The tool's two endpoints for one run: requests out by broadcast, replies in
// on their own thread. Returns results and failure codes; shows nothing.
#pragma once

#include <QObject>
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
    };

    explicit NetworkRuntime(std::shared_ptr<const AdapterSource> adapters = std::make_shared<SystemAdapterSource>(),
                            Options options = {}, QObject* parent = nullptr);
    ~NetworkRuntime() override;

    // Absent on success; otherwise why the network cannot be used. The reply
    // port is opened on the listener thread: listening() or listenerFailed()
    // tells how that went.
    std::optional<NetworkError> StartNetwork();
    qint64 SendDatagram(ByteView datagram) override;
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
    void devicesFound(const std::vector<vantor::ScanDevice>& batch);
    void listening();
    void listenerFailed(const vantor::NetworkError& error);

private:
    // What the listener thread has for this object's thread.
    struct Mailbox {
        std::vector<ScanDevice> devices;
        bool listening = false;
        std::optional<DatagramReceiver::OpenFailure> failure;
        bool rung = false;
    };
    void OpenMailbox();
    void Post(const std::function<void(Mailbox&)>& put);
    void Collect();

    std::shared_ptr<const AdapterSource> adapters_;
    Options options_;
    MacAddress localMac_{};
    BroadcastSender sender_;
    ReplySlot slot_;
    std::unique_ptr<ReplyListener> listener_;
    bool running_ = false;

    std::mutex mailboxMutex_;
    Mailbox mailbox_;
    std::vector<ScanDevice> spare_;  // emptied batch storage on its way back; under mailboxMutex_
    std::unique_ptr<platform::Bell> bell_;
};

}  // namespace vantor

Q_DECLARE_METATYPE(std::vector<vantor::ScanDevice>)
