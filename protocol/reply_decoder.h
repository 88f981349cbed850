// The listener's whole judgement of one datagram, as a pure function: head
// test, addressee test, dispatch by opcode and decoding. The network runtime
// and the fuzz target both run exactly this.
#pragma once

#include <array>
#include <string>
#include <variant>

#include "reply_format.h"
#include "types.h"

namespace vantor {

// What a scan reply yields for the device table.
struct ScanDevice {
    MacAddress mac{};
    std::array<std::uint8_t, 4> address{};  // network order, first octet first
    std::string addressText;
    std::string macText;
    std::string name;  // raw bytes, cut to DeviceNameRoom
    std::string firmwareVersion;
    std::string serialNumber;
    std::string password;
};

struct PingReplyResult {
    MacAddress device{};
    std::string statusText;
};

struct LinkReplyResult {
    MacAddress device{};
    LinkResult result;
};

enum class DropReason {
    NotAReply,      // too short for a head, or not marker 2 / direction 0
    NotForUs,       // destinationMac is not this PC's
    OtherOpcode,    // a kind the tool does not read
    Malformed,      // a field runs past the bytes received
};

using DecodedReply = std::variant<DropReason, ScanDevice, PingReplyResult, LinkReplyResult>;

DecodedReply DecodeReply(ByteView received, const MacAddress& localMac);

// The address as the device list shows it.
std::string FormatAddressBytes(const std::array<std::uint8_t, 4>& address);

}  // namespace vantor
