// SPDX-License-Identifier: Apache-2.0
#include "datagram_receiver.h"

#include "net/platform.h"

namespace vantor {

DatagramReceiver::DatagramReceiver() : socket_(std::make_unique<platform::ReplySocket>()) {}

DatagramReceiver::~DatagramReceiver()
{
    Close();
}

std::optional<DatagramReceiver::OpenFailure> DatagramReceiver::Open(const Options& options)
{
    Close();
    systemDropped_.reset();
    if (auto failure = socket_->Open(options)) return failure;
    systemDropped_ = socket_->dropped();
    return std::nullopt;
}

void DatagramReceiver::Close()
{
    socket_->Close();
}

int DatagramReceiver::receiveBufferBytes() const
{
    return socket_->receiveBufferBytes();
}

void DatagramReceiver::Wait(int timeoutMs)
{
    socket_->Wait(timeoutMs);
}

void DatagramReceiver::Wake()
{
    socket_->Wake();
}

std::size_t DatagramReceiver::Drain(const std::function<void(ByteView, int)>& each)
{
    if (!socket_->isOpen()) return 0;
    std::size_t total = 0;
    for (;;) {
        const std::size_t n = socket_->Receive();
        for (std::size_t i = 0; i < n; ++i) each(socket_->datagram(i), socket_->arrivalInterface(i));
        total += n;
        if (n < platform::ReplySocket::Batch) break;
    }
    // Read after the queue is empty, from the socket itself: a count carried
    // by the datagrams would miss the last ones lost, with none after them.
    if (auto dropped = socket_->dropped()) systemDropped_ = dropped;
    return total;
}

}  // namespace vantor
