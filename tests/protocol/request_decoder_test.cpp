// SPDX-License-Identifier: Apache-2.0
#include "protocol/request_decoder.h"

#include <gtest/gtest.h>

#include "exact_bytes.h"
#include "protocol/address_rules.h"
#include "protocol/requests.h"

namespace vantor {
namespace {

// Round-trips built requests through DecodeRequest and compares the fields, then damages request
// bytes and checks that they are refused. The result holds either a DecodedRequest or a
// RequestError. The damage is done by offset, so it depends on the layout: marker, request flag,
// opcode, two addresses, then elements of tag, length and value.
const MacAddress Pc{0x02, 0x11, 0x22, 0x33, 0x44, 0x55};
const MacAddress Device{0x00, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E};

// A refusal is recorded as a failure, and the test goes on with a default DecodedRequest, because
// std::get on the wrong alternative would throw.
DecodedRequest Decoded(const Bytes& bytes)
{
    testing::ExactBytes exact(bytes);
    auto r = DecodeRequest(exact.view());
    EXPECT_TRUE(std::holds_alternative<DecodedRequest>(r));
    return std::holds_alternative<DecodedRequest>(r) ? std::get<DecodedRequest>(r) : DecodedRequest{};
}

TEST(DecodeRequest, RoundTripsEveryRequest)
{
    auto scan = Decoded(BuildScanRequest(Pc));
    EXPECT_EQ(scan.opcode, Opcode::ScanRequest);
    EXPECT_EQ(scan.sourceMac, Pc);
    EXPECT_EQ(scan.destinationMac, BroadcastMac);

    auto link = Decoded(BuildLinkTestRequest(Pc, Device));
    EXPECT_EQ(link.opcode, Opcode::LinkTestRequest);
    EXPECT_EQ(link.destinationMac, Device);

    auto ping = Decoded(BuildPingRequest(Pc, Device, *ParseDottedQuad("192.168.1.10"), 100, 200));
    EXPECT_EQ(ping.opcode, Opcode::PingRequest);
    EXPECT_EQ(ping.address, *ParseDottedQuad("192.168.1.10"));
    EXPECT_EQ(ping.pingCount, 100u);
    EXPECT_EQ(ping.pingSize, 200u);

    auto fixed = Decoded(BuildSetAddressRequest(Pc, Device, AddressMode::Fixed, *ParseDottedQuad("203.0.113.9"),
                                                *ParseDottedQuad("255.255.255.0")));
    EXPECT_EQ(fixed.mode, AddressMode::Fixed);
    EXPECT_EQ(fixed.address, *ParseDottedQuad("203.0.113.9"));
    EXPECT_EQ(fixed.mask, *ParseDottedQuad("255.255.255.0"));

    // The 1 and 2 given here are not carried in DHCP mode, so the decoded address is empty rather
    // than 1.
    auto dhcp = Decoded(BuildSetAddressRequest(Pc, Device, AddressMode::Dhcp, 1, 2));
    EXPECT_EQ(dhcp.mode, AddressMode::Dhcp);
    EXPECT_FALSE(dhcp.address.has_value());
}

TEST(DecodeRequest, RefusesBrokenRequests)
{
    const Bytes ping = BuildPingRequest(Pc, Device, 1, 1, 1);
    // Runs from the empty view to one byte short of the full 36. At n = 33 the three elements are
    // whole and just the end element is lacking, which is refused too.
    for (std::size_t n = 0; n < ping.size(); ++n) {
        testing::ExactBytes cut(ByteView(ping).first(n));
        EXPECT_TRUE(std::holds_alternative<RequestError>(DecodeRequest(cut.view()))) << n;
    }
    Bytes reply = BuildScanRequest(Pc);
    reply[1] = 0;
    EXPECT_EQ(std::get<RequestError>(DecodeRequest(reply)), RequestError::NotARequest);
    Bytes unknown = BuildScanRequest(Pc);
    unknown[2] = 1;
    EXPECT_EQ(std::get<RequestError>(DecodeRequest(unknown)), RequestError::UnknownOpcode);
    Bytes badLength = BuildPingRequest(Pc, Device, 1, 1, 1);
    // Three leading bytes and two addresses of 6 put the first element's tag at 15 and its length
    // at 16.
    badLength[16] = 3;  // an address of three bytes
    EXPECT_EQ(std::get<RequestError>(DecodeRequest(badLength)), RequestError::BadElement);
}

}  // namespace
}  // namespace vantor
