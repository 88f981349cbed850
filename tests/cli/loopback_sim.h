// SPDX-License-Identifier: Apache-2.0
// The emulator's own engine behind a loopback socket: it takes the requests
// the CLI sends to 127.0.0.1 and answers by unicast to 127.0.0.1, so the
// commands' conversations are tested against the devices the lab runs,
// without a lab and without a broadcast.
#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>
#include <functional>
#include <optional>
#include <vector>

#include "protocol/request_decoder.h"
#include "sim/sim_engine.h"

namespace vantor::testing {

// Where a DHCP move puts the first device that asks.
inline constexpr AddressValue LoopbackDhcpFirst = 0xC6130001;  // 198.19.0.1

// A device with what the flow tests name and nothing else: it answers pings
// with the count asked for and reports a ready link, as the emulator's
// devices do by default.
inline sim::SimDevice LoopbackDevice(const MacAddress& mac, AddressValue address, std::string name,
                                     std::string firmware, std::string serial, std::string password)
{
    sim::SimDevice d;
    d.mac = mac;
    d.address = address;
    d.mask = 0xFFFFFF00;
    d.name = std::move(name);
    d.firmware = std::move(firmware);
    d.serial = std::move(serial);
    d.password = std::move(password);
    return d;
}

class LoopbackSim : public QObject {
public:
    // Hostile behaviours the emulator has no setting for, kept to the cases
    // that need them: a request the engine never sees (a device that takes a
    // request and does nothing), and a reply spoilt on its way out.
    using Unheard = std::function<bool(const DecodedRequest&)>;
    using Spoil = std::function<void(Bytes&)>;

    LoopbackSim(quint16 requestPort, quint16 replyPort, std::vector<sim::SimDevice> devices)
        : replyPort_(replyPort)
    {
        Reset(std::move(devices));
        clock_.start();
        socket_.bind(QHostAddress::LocalHost, requestPort);
        connect(&socket_, &QUdpSocket::readyRead, this, [this] { Drain(); });
        connect(&timer_, &QTimer::timeout, this, [this] { SendDue(); });
        timer_.setSingleShot(true);
    }

    // A fleet as it is configured anew: what the test changes between runs.
    void Reset(std::vector<sim::SimDevice> devices)
    {
        engine_.emplace(sim::Fleet(std::move(devices), sim::DhcpPool(LoopbackDhcpFirst, 0xC61300FE, 0xFFFFFF00)),
                        sim::EngineSettings{});
    }

    void setUnheard(Unheard unheard) { unheard_ = std::move(unheard); }
    void setSpoil(Spoil spoil) { spoil_ = std::move(spoil); }

    bool isBound() const { return socket_.state() == QAbstractSocket::BoundState; }
    const std::vector<sim::SimDevice>& devices() const { return engine_->fleet().devices(); }
    // Every datagram taken in, requests or not, in arrival order.
    const std::vector<QByteArray>& received() const { return received_; }

    std::size_t CountOf(Opcode opcode) const
    {
        std::size_t n = 0;
        for (const QByteArray& d : received_) {
            const auto r = DecodeRequest(View(d));
            const auto* request = std::get_if<DecodedRequest>(&r);
            n += request && request->opcode == opcode;
        }
        return n;
    }

private:
    static ByteView View(const QByteArray& d)
    {
        return {reinterpret_cast<const std::uint8_t*>(d.constData()), static_cast<std::size_t>(d.size())};
    }

    qint64 Now() const { return clock_.elapsed(); }

    void Drain()
    {
        while (socket_.hasPendingDatagrams()) {
            const QNetworkDatagram datagram = socket_.receiveDatagram();
            received_.push_back(datagram.data());
            const auto r = DecodeRequest(View(received_.back()));
            const auto* request = std::get_if<DecodedRequest>(&r);
            if (request && unheard_ && unheard_(*request)) continue;
            const sim::ReceivedDatagram in{
                QDateTime::currentDateTimeUtc(),
                QStringLiteral("%1:%2").arg(datagram.senderAddress().toString()).arg(datagram.senderPort()),
                View(received_.back())};
            engine_->Receive(in, [this] { return Now(); });
        }
        SendDue();
    }

    void SendDue()
    {
        for (Bytes& reply : engine_->TakeDue(Now())) {
            if (spoil_) spoil_(reply);
            socket_.writeDatagram(reinterpret_cast<const char*>(reply.data()), static_cast<qint64>(reply.size()),
                                  QHostAddress::LocalHost, replyPort_);
        }
        if (const auto due = engine_->NextDue()) timer_.start(static_cast<int>(std::max<qint64>(0, *due - Now())));
    }

    quint16 replyPort_;
    std::optional<sim::SimEngine> engine_;
    Unheard unheard_;
    Spoil spoil_;
    QElapsedTimer clock_;
    QUdpSocket socket_;
    QTimer timer_;
    std::vector<QByteArray> received_;
};

}  // namespace vantor::testing
