// SPDX-License-Identifier: Apache-2.0
// Small builders shared by the emulator's tests.
#pragma once

#include <gtest/gtest.h>

#include <variant>

#include "protocol/address_rules.h"
#include "protocol/reply_decoder.h"
#include "protocol/requests.h"
#include "sim/fleet.h"
#include "tests/protocol/exact_bytes.h"

namespace vantor::sim::testing {

inline const MacAddress Pc{0x02, 0x11, 0x22, 0x33, 0x44, 0x55};

inline AddressValue Ip(const char* text)
{
    return *ParseDottedQuad(text);
}

inline MacAddress Mac(std::uint8_t last)
{
    return {0x02, 0x00, 0x5E, 0x10, 0x00, last};
}

inline SimDevice Device(std::uint8_t last, const char* ip = nullptr)
{
    SimDevice d;
    d.mac = Mac(last);
    d.address = ip ? Ip(ip) : Ip("203.0.113.0") + last;
    d.mask = Ip("255.255.255.0");
    d.name = "Device " + std::to_string(last);
    d.firmware = "2.4." + std::to_string(last);
    d.serial = "QX-" + std::to_string(1000 + last);
    d.password = "pw" + std::to_string(last);
    return d;
}

inline Fleet MakeFleet(std::vector<SimDevice> devices)
{
    return Fleet(std::move(devices), DhcpPool(Ip("203.0.113.100"), Ip("203.0.113.102"), Ip("255.255.255.0")));
}

// The request as the PC's protocol layer builds it, read back as a device reads it.
inline DecodedRequest Request(const Bytes& bytes)
{
    auto decoded = DecodeRequest(bytes);
    EXPECT_TRUE(std::holds_alternative<DecodedRequest>(decoded));
    return std::holds_alternative<DecodedRequest>(decoded) ? std::get<DecodedRequest>(decoded) : DecodedRequest{};
}

// A reply read back by the PC's own decoder, from a buffer of exactly its size.
inline DecodedReply AsPcReads(const Bytes& reply, const MacAddress& pc = Pc)
{
    vantor::testing::ExactBytes exact(reply);
    return DecodeReply(exact.view(), pc);
}

}  // namespace vantor::sim::testing
