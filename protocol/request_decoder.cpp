#include "request_decoder.h"

#include <algorithm>

#include "byte_reader.h"

namespace vantor {
namespace {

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

std::uint32_t LittleEndian(ByteView b)
{
    return std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) | (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[3]} << 24);
}

std::uint32_t BigEndian(ByteView b)
{
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | std::uint32_t{b[3]};
}

}  // namespace

std::variant<DecodedRequest, RequestError> DecodeRequest(ByteView datagram)
{
    ByteReader r(datagram);
    const auto marker = r.u8();
    const auto direction = r.u8();
    const auto opcode = r.u8();
    const auto source = r.bytes(6);
    const auto destination = r.bytes(6);
    if (!destination || *marker != HeadMarker || *direction != DirectionRequest) return RequestError::NotARequest;
    if (!IsRequestOpcode(*opcode)) return RequestError::UnknownOpcode;

    DecodedRequest req;
    req.opcode = static_cast<Opcode>(*opcode);
    std::copy(source->begin(), source->end(), req.sourceMac.begin());
    std::copy(destination->begin(), destination->end(), req.destinationMac.begin());

    for (;;) {
        const auto type = r.u8();
        const auto length = r.u8();
        if (!type || !length) return RequestError::MissingEnd;
        const auto value = r.bytes(*length);
        if (!value) return RequestError::BadElement;
        const bool four = value->size() == 4;
        switch (static_cast<ElementType>(*type)) {
        case ElementType::End:
            return req;
        case ElementType::AddressMode:
            if (value->size() != 1 || (*value)[0] > 1) return RequestError::BadElement;
            req.mode = static_cast<AddressMode>((*value)[0]);
            break;
        case ElementType::Ipv4Address:
            if (!four) return RequestError::BadElement;
            req.address = LittleEndian(*value);
            break;
        case ElementType::SubnetMask:
            if (!four) return RequestError::BadElement;
            req.mask = LittleEndian(*value);
            break;
        case ElementType::PingCount:
            if (!four) return RequestError::BadElement;
            req.pingCount = BigEndian(*value);
            break;
        case ElementType::PingSize:
            if (!four) return RequestError::BadElement;
            req.pingSize = BigEndian(*value);
            break;
        default:
            break;
        }
    }
}

}  // namespace vantor
