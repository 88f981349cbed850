// SPDX-License-Identifier: Apache-2.0
#include "requests.h"

#include "byte_writer.h"

namespace vantor {

// Builds the requests sent to devices. Each function writes a head with the local MAC as source,
// adds the elements its opcode needs, closes with the end element and returns the finished bytes.
// Scan requests go to the broadcast MAC, the others to one device.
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
        .elementU32le(ElementType::Ipv4Address, target)
        .elementU32be(ElementType::PingCount, count)
        .elementU32be(ElementType::PingSize, size)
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
    // In Dhcp mode both values are left out, whatever the caller passed.
    if (mode == AddressMode::Fixed) {
        w.elementU32le(ElementType::Ipv4Address, address).elementU32le(ElementType::SubnetMask, mask);
    }
    // Padding comes after the end element, where a reader has already stopped; placed before it,
    // the filler would be read as elements.
    w.endElement().padTo(SetAddressRequestSize);
    return w.take();
}

}  // namespace vantor
