// The reply port's socket, read in batches straight from the descriptor: one
// datagram per call cannot keep up with thousands of devices answering at once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "protocol/types.h"

namespace vantor {

class DatagramReceiver {
public:
    enum class OpenError { Socket, SetOption, Bind };

    struct Options {
        std::uint16_t port = ReplyPort;
        int receiveBufferBytes = 8 * 1024 * 1024;  // the system may cap it
    };

    DatagramReceiver() = default;
    ~DatagramReceiver();
    DatagramReceiver(const DatagramReceiver&) = delete;
    DatagramReceiver& operator=(const DatagramReceiver&) = delete;

    std::optional<OpenError> Open(const Options& options);
    void Close();

    // Waits up to timeoutMs for datagrams or a Wake(); -1 waits for ever.
    void Wait(int timeoutMs);
    // Interrupts a Wait from another thread.
    void Wake();

    // Receives what is queued, without waiting, handing each datagram (cut
    // to the receive buffer size) to `each`. Returns how many were received.
    std::size_t Drain(const std::function<void(ByteView)>& each);

    // Datagrams the system dropped because the socket's buffer was full.
    std::uint32_t systemDropped() const { return systemDropped_; }
    int receiveBufferBytes() const;

private:
    int fd_ = -1;
    int wakeFd_ = -1;
    std::uint32_t systemDropped_ = 0;
    std::vector<std::uint8_t> buffers_;
};

}  // namespace vantor
