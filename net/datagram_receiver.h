// SPDX-License-Identifier: Apache-2.0
// The reply port's socket, read in batches where the system allows it: one
// datagram per call cannot keep up with thousands of devices answering at once.
// What the system offers for that lives in the platform file (net/platform.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "protocol/types.h"

namespace vantor {

namespace platform {
class ReplySocket;
}  // namespace platform

class DatagramReceiver {
public:
    enum class OpenError { Socket, SetOption, Bind };

    struct OpenFailure {
        OpenError step;
        // The system's own code for it: errno on Linux; the
        // QAbstractSocket::SocketError where Qt opened the socket.
        int systemError = 0;

        friend bool operator==(const OpenFailure&, const OpenFailure&) = default;
    };

    struct Options {
        std::uint16_t port = ReplyPort;
        int receiveBufferBytes = 8 * 1024 * 1024;  // the system may cap it
    };

    DatagramReceiver();
    ~DatagramReceiver();
    DatagramReceiver(const DatagramReceiver&) = delete;
    DatagramReceiver& operator=(const DatagramReceiver&) = delete;

    std::optional<OpenFailure> Open(const Options& options);
    void Close();

    // Waits up to timeoutMs for datagrams or a Wake(); -1 waits for ever.
    void Wait(int timeoutMs);
    // Interrupts a Wait from another thread, or makes the next one return at
    // once. Safe at any time, also before Open and after Close.
    void Wake();

    // Receives what is queued, without waiting, handing each datagram (cut
    // to the receive buffer size) to `each` with the index of the interface
    // it arrived through (0 where the system does not say). Returns how many
    // were received.
    std::size_t Drain(const std::function<void(ByteView, int arrivalInterface)>& each);

    // Datagrams the system dropped because the socket's buffer was full, as
    // of the last Drain; absent where the system does not say.
    std::optional<std::uint32_t> systemDropped() const { return systemDropped_; }
    int receiveBufferBytes() const;

private:
    std::unique_ptr<platform::ReplySocket> socket_;
    std::optional<std::uint32_t> systemDropped_;
};

}  // namespace vantor
