// SPDX-License-Identifier: Apache-2.0
#include "request_decoder.h"

#include "byte_reader.h"

namespace vantor {
namespace {

// Parses a request datagram the way a device would: a fixed head first, then type-length-value
// elements until the end element. The head is judged before its opcode, and the opcode before any
// element, so the error returned is that of the first check to fail. Element values are gathered
// in one DecodedRequest, which is returned only once the end element is reached.
bool IsRequestOpcode(std::uint8_t op)
{
    switch (static_cast<Opcode>(op)) {
    case Opcode::ScanRequest:
    case Opcode::SetAddressRequest:
    case Opcode::PingRequest:
    case Opcode::LinkTestRequest:
        return true;
    default:
        return false;
    }
}

}  // namespace

std::variant<DecodedRequest, RequestError> DecodeRequest(ByteView datagram)
{
    ByteReader r(datagram);
    const auto marker = r.u8();
    const auto direction = r.u8();
    const auto opcode = r.u8();
    const auto source = r.array<6>();
    const auto destination = r.array<6>();
    // The destination is the last field of the head, so its presence proves the earlier reads
    // succeeded and may be dereferenced.
    if (!destination || *marker != HeadMarker || *direction != DirectionRequest) return RequestError::NotARequest;
    if (!IsRequestOpcode(*opcode)) return RequestError::UnknownOpcode;

    DecodedRequest req;
    req.opcode = static_cast<Opcode>(*opcode);
    req.sourceMac = *source;
    req.destinationMac = *destination;

    // Left only by a return. Each turn consumes at least a type and a length byte, so the walk
    // ends with the datagram at the latest. A repeated element overwrites the earlier value.
    for (;;) {
        const auto type = r.u8();
        const auto length = r.u8();
        if (!type || !length) return RequestError::MissingEnd;
        const auto value = r.bytes(*length);
        if (!value) return RequestError::BadElement;
        // Every number is four bytes; which order depends on the element.
        ByteReader number(*value);
        const bool four = value->size() == 4;
        switch (static_cast<ElementType>(*type)) {
        case ElementType::End:
            // Bytes behind the end element are not looked at, which lets a request carry padding.
            return req;
        case ElementType::AddressMode:
            // The size test comes first, so an empty value is rejected before its first byte is
            // read.
            if (value->size() != 1 || (*value)[0] > 1) return RequestError::BadElement;
            req.mode = static_cast<AddressMode>((*value)[0]);
            break;
        case ElementType::Ipv4Address:
            if (!four) return RequestError::BadElement;
            // Addresses travel last octet first: 0A 01 A8 C0 becomes 0xC0A8010A, which is
            // 192.168.1.10.
            req.address = number.u32le();
            break;
        case ElementType::SubnetMask:
            if (!four) return RequestError::BadElement;
            req.mask = number.u32le();
            break;
        case ElementType::PingCount:
            if (!four) return RequestError::BadElement;
            // Counts and sizes travel the other way round: 00 00 00 05 is 5.
            req.pingCount = number.u32be();
            break;
        case ElementType::PingSize:
            if (!four) return RequestError::BadElement;
            req.pingSize = number.u32be();
            break;
        default:
            break;
        }
    }
}

}  // namespace vantor
