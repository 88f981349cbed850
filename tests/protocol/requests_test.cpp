// SPDX-License-Identifier: Apache-2.0
#include "protocol/requests.h"

#include <gtest/gtest.h>

#include "protocol/address_rules.h"

namespace vantor {
namespace {

const MacAddress Pc{0x02, 0x11, 0x22, 0x33, 0x44, 0x55};
const MacAddress Device{0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E};

AddressValue Addr(const char* text)
{
    return *ParseDottedQuad(text);
}

TEST(Requests, ScanRequestGolden)
{
    // 02 01 00            marker, request, opcode ScanRequest
    // 02 11 22 33 44 55   sourceMac = local MAC
    // FF FF FF FF FF FF   destinationMac = everyone
    // FF 01 00            end element
    const Bytes want{0x02, 0x01, 0x00, 0x02, 0x11, 0x22, 0x33, 0x44, 0x55,
                     0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00};
    EXPECT_EQ(BuildScanRequest(Pc), want);
}

TEST(Requests, LinkTestRequestGolden)
{
    // 02 01 30            marker, request, opcode LinkTestRequest (48)
    // 02 11 22 33 44 55   sourceMac
    // 00 0A 1B 2C 3D 4E   destinationMac = the device
    // FF 01 00            end element
    const Bytes want{0x02, 0x01, 0x30, 0x02, 0x11, 0x22, 0x33, 0x44, 0x55,
                     0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0xFF, 0x01, 0x00};
    const Bytes link = BuildLinkTestRequest(Pc, Device);
    EXPECT_EQ(link, want);
    // Differs from a scan request in the opcode and the addressee only.
    Bytes scan = BuildScanRequest(Pc);
    scan[2] = 48;
    std::copy(Device.begin(), Device.end(), scan.begin() + 9);
    EXPECT_EQ(scan, link);
}

TEST(Requests, PingRequestGolden)
{
    // 02 01 20            marker, request, opcode PingRequest (32)
    // 02 11 22 33 44 55   sourceMac
    // 00 0A 1B 2C 3D 4E   destinationMac
    // 01 04 0A 01 A8 C0   Ipv4Address 192.168.1.10, last octet first
    // 06 04 00 00 00 04   PingCount 4, big-endian
    // 07 04 00 00 00 20   PingSize 32, big-endian
    // FF 01 00            end element
    const Bytes want{0x02, 0x01, 0x20, 0x02, 0x11, 0x22, 0x33, 0x44, 0x55, 0x00, 0x0A, 0x1B,
                     0x2C, 0x3D, 0x4E, 0x01, 0x04, 0x0A, 0x01, 0xA8, 0xC0, 0x06, 0x04, 0x00,
                     0x00, 0x00, 0x04, 0x07, 0x04, 0x00, 0x00, 0x00, 0x20, 0xFF, 0x01, 0x00};
    EXPECT_EQ(BuildPingRequest(Pc, Device, Addr("192.168.1.10"), 4, 32), want);

    const Bytes most = BuildPingRequest(Pc, Device, Addr("192.168.1.10"), 100, 200);
    ASSERT_EQ(most.size(), PingRequestSize);
    EXPECT_EQ(Bytes(most.begin() + 23, most.begin() + 27), (Bytes{0x00, 0x00, 0x00, 0x64}));
    EXPECT_EQ(Bytes(most.begin() + 29, most.begin() + 33), (Bytes{0x00, 0x00, 0x00, 0xC8}));
}

TEST(Requests, SetAddressDhcpGolden)
{
    // 02 01 10            marker, request, opcode SetAddressRequest (16)
    // 02 11 22 33 44 55   sourceMac
    // 00 0A 1B 2C 3D 4E   destinationMac
    // 02 01 00            AddressMode DHCP
    // FF 01 00            end element
    // 00 x 27             padding to 48 bytes
    Bytes want{0x02, 0x01, 0x10, 0x02, 0x11, 0x22, 0x33, 0x44, 0x55, 0x00, 0x0A,
               0x1B, 0x2C, 0x3D, 0x4E, 0x02, 0x01, 0x00, 0xFF, 0x01, 0x00};
    want.resize(48, 0);
    // Address and mask are not carried in DHCP mode, whatever they hold.
    EXPECT_EQ(BuildSetAddressRequest(Pc, Device, AddressMode::Dhcp, Addr("1.2.3.4"), Addr("255.0.0.0")), want);
}

TEST(Requests, SetAddressFixedGolden)
{
    // 02 01 10            marker, request, opcode SetAddressRequest
    // 02 11 22 33 44 55   sourceMac
    // 00 0A 1B 2C 3D 4E   destinationMac
    // 02 01 01            AddressMode fixed
    // 01 04 14 01 A8 C0   Ipv4Address 192.168.1.20, last octet first
    // 03 04 00 FF FF FF   SubnetMask 255.255.255.0, last octet first
    // FF 01 00            end element
    // 00 x 15             padding to 48 bytes
    Bytes want{0x02, 0x01, 0x10, 0x02, 0x11, 0x22, 0x33, 0x44, 0x55, 0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x02, 0x01,
               0x01, 0x01, 0x04, 0x14, 0x01, 0xA8, 0xC0, 0x03, 0x04, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00};
    want.resize(48, 0);
    EXPECT_EQ(BuildSetAddressRequest(Pc, Device, AddressMode::Fixed, Addr("192.168.1.20"), Addr("255.255.255.0")),
              want);
}

}  // namespace
}  // namespace vantor
