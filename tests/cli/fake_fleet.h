// SPDX-License-Identifier: Apache-2.0
// A few devices behind a loopback socket: they take the requests the CLI
// sends to 127.0.0.1 and answer by unicast to 127.0.0.1, so the commands'
// conversations can be tested without a lab. The emulator in the lab is the
// real counterpart; this one only knows what the flow tests need.
#pragma once

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QObject>
#include <QUdpSocket>
#include <string>
#include <vector>

#include "protocol/replies.h"
#include "protocol/request_decoder.h"

namespace vantor::testing {

// Stands in for devices on the far end of the CLI's UDP conversation, driven by the Qt event loop
// of the thread that owns the fleet. Each datagram is stored raw, then decoded; if it decodes as a
// request, the devices are walked and those concerned answer to one fixed reply port. A
// set-address request gets no reply: it only changes the stored address, which the next scan reply
// then shows. Tests steer a device by changing its fields between requests, and check what was
// sent through the stored datagrams.
struct FakeDevice {
    enum class Ping { Count, Silent, Garbled };  // Garbled: a count reply cut one byte short
    MacAddress mac{};
    std::array<std::uint8_t, 4> address{};
    std::string name;
    std::string firmware;
    std::string serial;
    std::string password;
    Ping ping = Ping::Count;
    bool linkReady = true;
    // Withholds the link reply altogether, whereas linkReady set to false still sends one that
    // carries the flag.
    bool linkSilent = false;
    bool takesNewAddress = true;  // false: ignores set-address requests
};

class FakeFleet : public QObject {
public:
    // One lease for the whole fleet: two devices switched to DHCP both end up at 198.19.0.1.
    static constexpr std::array<std::uint8_t, 4> DhcpLease{198, 19, 0, 1};

    FakeFleet(quint16 requestPort, quint16 replyPort, std::vector<FakeDevice> devices)
        : replyPort_(replyPort), devices_(std::move(devices))
    {
        // A failed bind leaves a fleet that hears nothing, so a test should check isBound() before
        // it sends.
        socket_.bind(QHostAddress::LocalHost, requestPort);
        connect(&socket_, &QUdpSocket::readyRead, this, [this] { Drain(); });
    }

    bool isBound() const { return socket_.state() == QAbstractSocket::BoundState; }
    const std::vector<FakeDevice>& devices() const { return devices_; }
    // The reference stays good because the vector never grows after construction; an index out of
    // range throws.
    FakeDevice& device(std::size_t i) { return devices_.at(i); }
    // Every datagram taken in, requests or not, in arrival order.
    const std::vector<QByteArray>& received() const { return received_; }

    std::size_t CountOf(Opcode opcode) const
    {
        // Reads the opcode from the third raw byte, so datagrams that did not decode are counted
        // too. The size check comes first and keeps shorter ones from being indexed past their
        // end.
        std::size_t n = 0;
        for (const QByteArray& d : received_) n += d.size() > 2 && static_cast<std::uint8_t>(d[2]) == static_cast<std::uint8_t>(opcode);
        return n;
    }

private:
    void Drain()
    {
        // Several datagrams can wait behind one readyRead, so the loop empties the socket instead
        // of taking one per signal.
        while (socket_.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = socket_.receiveDatagram();
            received_.push_back(datagram.data());
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(datagram.data().constData());
            const auto request = DecodeRequest(ByteView(bytes, static_cast<std::size_t>(datagram.data().size())));
            if (const auto* r = std::get_if<DecodedRequest>(&request)) Answer(*r);
        }
    }

    void Reply(const Bytes& bytes)
    {
        socket_.writeDatagram(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()),
                              QHostAddress::LocalHost, replyPort_);
    }

    void Answer(const DecodedRequest& r)
    {
        for (FakeDevice& d : devices_) {
            // A scan is for everyone: each device replies, in vector order, before the MAC is
            // looked at.
            if (r.opcode == Opcode::ScanRequest) {
                Reply(BuildScanReply({d.mac, r.sourceMac, d.address, d.firmware, d.serial, d.name, d.password}));
                continue;
            }
            if (r.destinationMac != d.mac) continue;
            switch (r.opcode) {
            case Opcode::PingRequest:
                if (d.ping == FakeDevice::Ping::Count) Reply(BuildPingCountReply(d.mac, r.sourceMac, *r.pingCount));
                if (d.ping == FakeDevice::Ping::Garbled) {
                    Bytes reply = BuildPingCountReply(d.mac, r.sourceMac, *r.pingCount);
                    // The reply is otherwise correct, so its length is the one thing wrong with
                    // it.
                    reply.pop_back();
                    Reply(reply);
                }
                break;
            case Opcode::LinkTestRequest:
                if (!d.linkSilent) {
                    LinkReplyFields link{d.mac, r.sourceMac, d.linkReady, "inet addr:" + std::to_string(d.address[0]),
                                         {}, "second"};
                    // Counters become 1, 2, 3 and so on; no two are equal, so a mix-up of two
                    // would show.
                    for (std::size_t i = 0; i < link.counters.size(); ++i) link.counters[i] = static_cast<std::uint32_t>(i + 1);
                    Reply(BuildLinkReply(link));
                }
                break;
            case Opcode::SetAddressRequest:
                if (!d.takesNewAddress) break;
                if (r.mode == AddressMode::Fixed && r.address) {
                    const AddressValue a = *r.address;
                    d.address = {static_cast<std::uint8_t>(a >> 24), static_cast<std::uint8_t>(a >> 16),
                                 static_cast<std::uint8_t>(a >> 8), static_cast<std::uint8_t>(a)};
                } else {
                    d.address = DhcpLease;
                }
                break;
            default:
                break;
            }
        }
    }

    quint16 replyPort_;
    std::vector<FakeDevice> devices_;
    QUdpSocket socket_;
    std::vector<QByteArray> received_;
};

}  // namespace vantor::testing
