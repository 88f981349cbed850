// SPDX-License-Identifier: Apache-2.0
// A segment on loopback for a real network runtime: requests go to a socket
// of the test's own on 127.0.0.1, replies come from it, and the adapter list
// is the test's. Nothing leaves the machine, wherever the test runs.
#pragma once

#include <QNetworkDatagram>
#include <QUdpSocket>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "net/network_runtime.h"
#include "protocol/replies.h"
#include "support/fake_adapters.h"
#include "support/free_port.h"

namespace vantor::testing {

inline const MacAddress PcMac{0x02, 0x11, 0x22, 0x33, 0x44, 0x55};

inline FakeAdapters PcAdapters()
{
    return FakeAdapters({Ethernet({PcMac.begin(), PcMac.end()}, "198.51.100.10", "255.255.255.0")});
}

class LoopbackDevices {
protected:
    [[nodiscard]] bool BindRequests() { return requests.bind(QHostAddress::LocalHost, requestPort); }

    NetworkRuntime::Options LoopbackOptions() const
    {
        NetworkRuntime::Options options;
        options.listener.port = replyPort;
        options.sender.destination = QHostAddress::LocalHost;
        options.sender.port = requestPort;
        return options;
    }

    // The requests that reached the test's socket so far.
    std::vector<Bytes> TakeRequests()
    {
        std::vector<Bytes> taken;
        while (requests.hasPendingDatagrams()) {
            const QByteArray d = requests.receiveDatagram().data();
            taken.emplace_back(d.begin(), d.end());
        }
        return taken;
    }

    void Answer(std::uint8_t deviceIndex, std::array<std::uint8_t, 4> address, std::string name = "Gate")
    {
        ScanReplyFields f;
        f.deviceMac = DeviceMac(deviceIndex);
        f.destinationMac = PcMac;
        f.address = address;
        f.firmwareVersion = "V2.10." + std::to_string(deviceIndex);
        f.serialNumber = "SN-" + std::to_string(deviceIndex);
        f.deviceName = std::move(name);
        f.password = "pw-" + std::to_string(deviceIndex);
        const Bytes reply = BuildScanReply(f);
        device.writeDatagram(reinterpret_cast<const char*>(reply.data()), static_cast<qint64>(reply.size()),
                             QHostAddress::LocalHost, replyPort);
    }

    static MacAddress DeviceMac(std::uint8_t i) { return {0x00, 0x0A, 0x1B, 0x2C, 0x3D, i}; }

    quint16 replyPort = FreeUdpPort();
    quint16 requestPort = FreeUdpPort();
    QUdpSocket requests;
    QUdpSocket device;
};

}  // namespace vantor::testing
