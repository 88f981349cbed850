// SPDX-License-Identifier: Apache-2.0
// Everything a device's datagram can reach: the listener's filter and
// dispatch, every decoded value (as a copy and in place) and the three
// texts made of them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "protocol/reply_decoder.h"
#include "protocol/reply_format.h"

namespace {

const vantor::MacAddress LocalMac{0x02, 0x11, 0x22, 0x33, 0x44, 0x55};

// Reading every byte of the results lets AddressSanitizer check them.
struct Toucher {
    std::size_t sum = 0;

    void operator()(std::string_view s)
    {
        for (char c : s) sum += static_cast<unsigned char>(c);
    }
    void operator()(const vantor::MacAddress& mac)
    {
        for (std::uint8_t b : mac) sum += b;
    }
    void operator()(vantor::DropReason reason) { sum += static_cast<std::size_t>(reason); }
    void operator()(const vantor::ScanDevice& d) { (*this)(vantor::ViewOf(d)); }
    // The listener's own reading, views into the datagram itself.
    void operator()(const vantor::DeviceView& d)
    {
        (*this)(d.mac);
        sum += d.address;
        (*this)(d.name);
        (*this)(d.firmwareVersion);
        (*this)(d.serialNumber);
        (*this)(d.password);
    }
    void operator()(const vantor::PingReplyResult& p)
    {
        (*this)(p.device);
        sum += static_cast<std::uint32_t>(p.packetsReceived.value_or(0));
        (*this)(p.message);
        (*this)(vantor::PingStatusText(p));
    }
    void operator()(const vantor::LinkReplyResult& l)
    {
        (*this)(l.device);
        sum += l.ready ? 1 : 0;
        (*this)(l.firstText);
        for (std::uint32_t c : l.counters) sum += c;
        (*this)(l.secondText);
        (*this)(vantor::LinkStatusText(l));
        (*this)(vantor::LinkReport(l));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const vantor::ByteView bytes(data, size);
    Toucher touch;
    std::visit(touch, vantor::DecodeReply(bytes, LocalMac));
    // Decoded again as if this PC were the addressee, so every input reaches
    // dispatch; the addressee test itself is a plain comparison.
    if (size >= vantor::DatagramHeader::Size) {
        vantor::MacAddress addressee;
        for (std::size_t i = 0; i < addressee.size(); ++i) addressee[i] = data[9 + i];
        std::visit(touch, vantor::DecodeReply(bytes, addressee));
        std::visit(touch, vantor::DecodeReplyInPlace(bytes, addressee));
    }
    volatile std::size_t sink = touch.sum;
    (void)sink;
    return 0;
}
