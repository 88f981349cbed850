// SPDX-License-Identifier: Apache-2.0
// Everything a datagram sent to an emulated device can reach: the request
// decoder, and for every request it accepts, the round trip through the tool's
// own builders, which must give back the same values.
#include <cstddef>
#include <cstdint>
#include <variant>

#include "protocol/request_decoder.h"
#include "protocol/requests.h"

namespace {

using vantor::DecodedRequest;

DecodedRequest DecodeOrTrap(const vantor::Bytes& bytes)
{
    const auto decoded = vantor::DecodeRequest(bytes);
    if (!std::holds_alternative<DecodedRequest>(decoded)) __builtin_trap();
    return std::get<DecodedRequest>(decoded);
}

void Expect(bool holds)
{
    if (!holds) __builtin_trap();
}

// The builders carry only what the tool ever sends, so only a request that
// has all of a kind's values can be built again.
void RoundTrip(const DecodedRequest& r)
{
    switch (r.opcode) {
    case vantor::Opcode::ScanRequest: {
        const auto again = DecodeOrTrap(vantor::BuildScanRequest(r.sourceMac));
        Expect(again.opcode == r.opcode && again.sourceMac == r.sourceMac);
        break;
    }
    case vantor::Opcode::LinkTestRequest: {
        const auto again = DecodeOrTrap(vantor::BuildLinkTestRequest(r.sourceMac, r.destinationMac));
        Expect(again.opcode == r.opcode && again.sourceMac == r.sourceMac && again.destinationMac == r.destinationMac);
        break;
    }
    case vantor::Opcode::PingRequest: {
        if (!r.address || !r.pingCount || !r.pingSize) break;
        const auto again = DecodeOrTrap(
            vantor::BuildPingRequest(r.sourceMac, r.destinationMac, *r.address, *r.pingCount, *r.pingSize));
        Expect(again.opcode == r.opcode && again.destinationMac == r.destinationMac && again.address == r.address &&
               again.pingCount == r.pingCount && again.pingSize == r.pingSize);
        break;
    }
    case vantor::Opcode::SetAddressRequest: {
        if (!r.mode) break;
        const bool fixed = *r.mode == vantor::AddressMode::Fixed;
        if (fixed && (!r.address || !r.mask)) break;
        const auto again = DecodeOrTrap(vantor::BuildSetAddressRequest(
            r.sourceMac, r.destinationMac, *r.mode, r.address.value_or(0), r.mask.value_or(0)));
        Expect(again.opcode == r.opcode && again.mode == r.mode);
        Expect(fixed ? again.address == r.address && again.mask == r.mask : !again.address && !again.mask);
        break;
    }
    default:
        __builtin_trap();  // the decoder accepts the four requests only
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto decoded = vantor::DecodeRequest(vantor::ByteView(data, size));
    if (const auto* request = std::get_if<DecodedRequest>(&decoded)) RoundTrip(*request);
    return 0;
}
