// SPDX-License-Identifier: Apache-2.0
#include "broadcast_sender.h"

#include <QNetworkProxy>

#include "net/platform.h"

#include <cerrno>

namespace vantor {

std::optional<NetworkError> BroadcastSender::Open(const Options& options)
{
    options_ = options;
    faults_.clear();
    faulted_.clear();
    // Datagrams never go through a proxy; asking the system for one only
    // starts a lookup thread.
    socket_.setProxy(QNetworkProxy::NoProxy);
    // Bound to any port now rather than at the first send, so a socket that
    // cannot be had is reported at start-up.
    if (!socket_.bind(QHostAddress::AnyIPv4, 0)) {
        return NetworkError{NetworkFailure::SenderSocket};  // Qt keeps the system error to itself
    }
    if (!platform::AllowBroadcast(socket_.socketDescriptor())) {
        const int error = errno;  // what the refusal left, where the system tells
        socket_.close();
        return NetworkError{NetworkFailure::SenderBroadcast, error};
    }
    return std::nullopt;
}

void BroadcastSender::Close()
{
    socket_.close();
}

qint64 BroadcastSender::Send(ByteView datagram)
{
    return SendWhere(datagram, [this](int index) { return choice_.SendsThrough(index); }, !choice_.everyAdapter);
}

qint64 BroadcastSender::SendThrough(ByteView datagram, int interfaceIndex)
{
    return SendWhere(datagram, [interfaceIndex](int index) { return index == interfaceIndex; }, true);
}

qint64 BroadcastSender::SendWhere(ByteView datagram, const std::function<bool(int interfaceIndex)>& through,
                                  bool chosen)
{
    if (!isOpen()) return -1;
    const QByteArray bytes(reinterpret_cast<const char*>(datagram.data()), static_cast<qsizetype>(datagram.size()));
    if (options_.destination != QHostAddress(QHostAddress::Broadcast)) {
        return socket_.writeDatagram(bytes, options_.destination, options_.port);
    }
    // The adapters as the system has them now, judged as `adapters` shows
    // them, so nothing is sent where no scan is said to go.
    const auto adapters = SystemAdapterSource().List();
    if (!adapters) return -1;
    qint64 first = -1;
    for (const AdapterInfo& a : *adapters) {
        if (!through(a.interfaceIndex)) continue;
        const QString name = ChoiceName(a);
        if (const auto unused = WhyUnused(*adapters, a)) {
            if (chosen) Fault({name, unused, {}});
            continue;
        }
        platform::SendFailure why;
        const qint64 sent = platform::BroadcastOutOf(socket_, a.interfaceIndex, SendingAddress(a), bytes,
                                                     options_.destination, options_.port, &why);
        if (sent < 0) Fault({name, std::nullopt, why.text});
        if (first < 0 && sent >= 0) first = sent;
    }
    return first;
}

void BroadcastSender::Fault(AdapterSendFault fault)
{
    if (faulted_.contains(fault.adapter)) return;
    faulted_.insert(fault.adapter);
    faults_.push_back(std::move(fault));
}

}  // namespace vantor
