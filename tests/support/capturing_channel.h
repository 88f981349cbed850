// SPDX-License-Identifier: Apache-2.0
// The network as a tool dialog sees it, with every request kept instead of
// sent, and an adapter list of the test's choosing.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "net/device_channel.h"
#include "support/fake_adapters.h"

namespace vantor::testing {

class CapturingChannel final : public DeviceChannel {
public:
    explicit CapturingChannel(MacAddress local = {0x00, 0x1B, 0x21, 0x0A, 0x0B, 0x0C}, FakeAdapters adapters = {})
        : local_(local), adapters_(std::move(adapters))
    {
    }

    const MacAddress& localMac() const override { return local_; }
    qint64 SendDatagram(ByteView datagram) override
    {
        if (onSend) onSend();
        sent.emplace_back(datagram.begin(), datagram.end());
        sentThrough.push_back(0);
        return static_cast<qint64>(datagram.size());
    }
    qint64 SendToDevice(ByteView datagram, int arrivalInterface) override
    {
        const qint64 n = SendDatagram(datagram);
        sentThrough.back() = arrivalInterface;
        return n;
    }
    ReplySlot& replySlot() override { return slot_; }
    const AdapterSource& adapters() const override { return adapters_; }
    void SetAdapters(FakeAdapters adapters) { adapters_ = std::move(adapters); }

    std::vector<Bytes> sent;
    std::vector<int> sentThrough;  // for each request, the adapter it was meant for; 0 for every one
    // Runs as each request leaves, for a test that looks at the dialog then.
    std::function<void()> onSend;

private:
    MacAddress local_;
    ReplySlot slot_;
    FakeAdapters adapters_;
};

}  // namespace vantor::testing
