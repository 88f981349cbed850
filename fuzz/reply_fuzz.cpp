// Everything a device's datagram can reach: the listener's filter and
// dispatch, every Parse accessor, both formatters and the scan values.
#include <cstddef>
#include <cstdint>

#include "protocol/parse.h"
#include "protocol/reply_decoder.h"
#include "protocol/reply_format.h"

namespace {

const vantor::MacAddress LocalMac{0x02, 0x11, 0x22, 0x33, 0x44, 0x55};

std::size_t Touch(const vantor::DecodedReply& r)
{
    // Reading every byte of the results lets AddressSanitizer check them.
    std::size_t sum = 0;
    auto add = [&](const std::string& s) {
        for (char c : s) sum += static_cast<unsigned char>(c);
    };
    if (auto* d = std::get_if<vantor::ScanDevice>(&r)) {
        add(d->addressText); add(d->macText); add(d->name); add(d->firmwareVersion); add(d->serialNumber);
        add(d->password);
    } else if (auto* p = std::get_if<vantor::PingReplyResult>(&r)) {
        add(p->statusText);
    } else if (auto* l = std::get_if<vantor::LinkReplyResult>(&r)) {
        add(l->result.statusText); add(l->result.linkReport);
    }
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const vantor::ByteView bytes(data, size);
    vantor::Parse p;
    if (!p.Attach(bytes)) {
        volatile std::size_t sink = Touch(vantor::DecodeReply(bytes, LocalMac));
        (void)sink;
        return 0;
    }
    // Decoded as if this PC were the addressee, so every input reaches
    // dispatch; the addressee test itself is a plain comparison.
    volatile std::size_t sink = Touch(vantor::DecodeReply(bytes, p.GetDestinationMac()));
    for (int n = 0; n <= 13; ++n) sink = sink + p.GetLinkCounter(n).value_or(0);
    for (int w = 0; w <= 3; ++w) {
        const auto text = p.GetLinkText(w);
        sink = sink + (text ? text->size() : 0);
    }
    const auto value = p.GetResultValue();
    sink = sink + (value ? value->size() : 0);
    sink = sink + p.GetPasswordLength().value_or(0) + p.GetDeviceNameLength().value_or(0);
    return 0;
}
