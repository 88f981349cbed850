// SPDX-License-Identifier: Apache-2.0
// The listener's whole judgement of one datagram, as a pure function: head
// test, addressee test, dispatch by opcode and decoding. The network runtime
// and the fuzz target both run exactly this.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "types.h"

namespace vantor {

// What a scan reply yields for the device table: values, never display texts.
struct ScanDevice {
    MacAddress mac{};
    AddressValue address = 0;
    std::string name;  // raw bytes, cut to DeviceNameRoom
    std::string firmwareVersion;
    std::string serialNumber;
    std::string password;  // what the device reports of itself; never shown
    int arrivalInterface = 0;  // the PC's adapter the answer came through; 0 when unknown
};

// The same device seen in place: its texts are views, already cut as
// ScanDevice keeps them, into the datagram it was read from (valid while the
// datagram is) or into whatever holds them (a table, a batch).
struct DeviceView {
    MacAddress mac{};
    AddressValue address = 0;
    std::string_view name;
    std::string_view firmwareVersion;
    std::string_view serialNumber;
    std::string_view password;  // what the device reports of itself; never shown
    int arrivalInterface = 0;   // the PC's adapter the answer came through; 0 when unknown

    explicit operator ScanDevice() const
    {
        return {mac,     address, std::string(name), std::string(firmwareVersion), std::string(serialNumber),
                std::string(password), arrivalInterface};
    }
};

inline DeviceView ViewOf(const ScanDevice& d)
{
    return {d.mac, d.address, d.name, d.firmwareVersion, d.serialNumber, d.password, d.arrivalInterface};
}

// A ping test's outcome: the device counted the answers, or it explains in
// words why it could not (cut to StatusTextRoom).
struct PingReplyResult {
    MacAddress device{};
    std::optional<std::int32_t> packetsReceived;  // set for a count result
    std::string message;                          // set for a message result
};

inline constexpr std::size_t LinkCounterCount = 12;

// A link test's outcome. The texts and counters are only there when ready.
struct LinkReplyResult {
    MacAddress device{};
    bool ready = false;
    std::string firstText;   // cut to LinkTextRoom
    std::array<std::uint32_t, LinkCounterCount> counters{};
    std::string secondText;  // cut to LinkTextRoom
};

enum class DropReason {
    NotAReply,      // too short for a head, or not marker 2 / direction 0
    NotForUs,       // destinationMac is not this PC's
    OtherOpcode,    // a kind the tool does not read
    Malformed,      // a field runs past the bytes received
};

using DecodedReply = std::variant<DropReason, ScanDevice, PingReplyResult, LinkReplyResult>;

DecodedReply DecodeReply(ByteView received, const MacAddress& localMac);

// The same judgement, with a scan reply left in place in the datagram: the
// listener copies it straight into the batch it hands on, with no text of
// its own on the way.
using ReplyInPlace = std::variant<DropReason, DeviceView, PingReplyResult, LinkReplyResult>;
ReplyInPlace DecodeReplyInPlace(ByteView received, const MacAddress& localMac);

}  // namespace vantor
