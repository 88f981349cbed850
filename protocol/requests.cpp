#include "requests.h"

#include "byte_writer.h"

namespace vantor {
namespace {

std::array<std::uint8_t, 4> LittleEndian(AddressValue v)
{
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
            static_cast<std::uint8_t>(v >> 24)};
}

std::array<std::uint8_t, 4> BigEndian(std::uint32_t v)
{
    return {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

}  // namespace

Bytes BuildScanRequest(const MacAddress& localMac)
{
    ByteWriter w(ScanRequestSize);
    w.head(DirectionRequest, Opcode::ScanRequest, localMac, BroadcastMac).endElement();
    return w.take();
}

Bytes BuildLinkTestRequest(const MacAddress& localMac, const MacAddress& deviceMac)
{
    ByteWriter w(LinkTestRequestSize);
    w.head(DirectionRequest, Opcode::LinkTestRequest, localMac, deviceMac).endElement();
    return w.take();
}

Bytes BuildPingRequest(const MacAddress& localMac, const MacAddress& deviceMac, AddressValue target,
                       std::uint32_t count, std::uint32_t size)
{
    ByteWriter w(PingRequestSize);
    w.head(DirectionRequest, Opcode::PingRequest, localMac, deviceMac)
        .element(ElementType::Ipv4Address, LittleEndian(target))
        .element(ElementType::PingCount, BigEndian(count))
        .element(ElementType::PingSize, BigEndian(size))
        .endElement();
    return w.take();
}

Bytes BuildSetAddressRequest(const MacAddress& localMac, const MacAddress& deviceMac, AddressMode mode,
                             AddressValue address, AddressValue mask)
{
    ByteWriter w(SetAddressRequestSize);
    const std::array<std::uint8_t, 1> modeValue{static_cast<std::uint8_t>(mode)};
    w.head(DirectionRequest, Opcode::SetAddressRequest, localMac, deviceMac)
        .element(ElementType::AddressMode, modeValue);
    if (mode == AddressMode::Fixed) {
        w.element(ElementType::Ipv4Address, LittleEndian(address)).element(ElementType::SubnetMask, LittleEndian(mask));
    }
    w.endElement().padTo(SetAddressRequestSize);
    return w.take();
}

}  // namespace vantor
