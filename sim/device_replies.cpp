// SPDX-License-Identifier: Apache-2.0
#include "device_replies.h"

#include <algorithm>

#include "protocol/address_rules.h"
#include "protocol/byte_writer.h"
#include "protocol/replies.h"

namespace vantor::sim {
namespace {

// Head, then the address element, then four texts each behind a type and a
// length byte.
constexpr std::size_t ScanReplyFixedPart = DatagramHeader::Size + 2 + 4 + 4 * 2;
// Head, state and unread byte, then the two NULs and twelve counters.
constexpr std::size_t LinkReplyFixedPart = DatagramHeader::Size + 2 + 2 + 12 * 4;

}  // namespace

std::string LinkFirstText(const SimDevice& device)
{
    // A configured text wins even when it is empty, and it stays the same when the device moves.
    if (device.link.firstText) return *device.link.firstText;
    const AddressValue broadcast = device.address | ~device.mask;
    return "inet addr:" + FormatDottedQuad(device.address) + "  Bcast:" + FormatDottedQuad(broadcast) +
           "  Mask:" + FormatDottedQuad(device.mask);
}

// The requester's MAC becomes the destination inside the reply, beside the device's own.
Bytes ScanReplyOf(const SimDevice& device, const MacAddress& requester)
{
    ScanReplyFields f;
    f.deviceMac = device.mac;
    f.destinationMac = requester;
    // The scan reply is the one place the address goes in network order.
    const Bytes address = ByteWriter(4).u32be(device.address).take();
    std::copy(address.begin(), address.end(), f.address.begin());
    f.firmwareVersion = device.firmware;
    f.serialNumber = device.serial;
    f.deviceName = device.name;
    f.password = device.password;
    return BuildScanReply(f);
}

Bytes LinkReplyOf(const SimDevice& device, const MacAddress& requester)
{
    LinkReplyFields f;
    f.deviceMac = device.mac;
    f.destinationMac = requester;
    f.ready = device.link.ready;
    // A device that is not ready reports only that state; the texts and counters keep the defaults
    // of LinkReplyFields.
    if (f.ready) {
        f.firstText = LinkFirstText(device);
        f.counters = device.link.counters;
        f.secondText = device.link.secondText;
    }
    return BuildLinkReply(f);
}

std::optional<Bytes> PingReplyOf(const SimDevice& device, const MacAddress& requester, std::uint32_t askedCount)
{
    switch (device.ping.kind) {
    case PingBehaviour::Kind::AllReceived:
        // Echoes the count the requester asked for, so no ping appears lost.
        return BuildPingCountReply(device.mac, requester, askedCount);
    case PingBehaviour::Kind::FixedCount:
        return BuildPingCountReply(device.mac, requester, device.ping.count);
    case PingBehaviour::Kind::Message:
        return BuildPingMessageReply(device.mac, requester, device.ping.message);
    case PingBehaviour::Kind::Silent:
        break;
    }
    return std::nullopt;
}

// Must stay in step with what ScanReplyOf fills in. Texts of 5, 9, 13 and 0 bytes add 27 to the
// fixed part, giving 41 bytes after the header.
std::size_t ScanReplySize(const SimDevice& device)
{
    return ScanReplyFixedPart + device.firmware.size() + device.serial.size() + device.name.size() +
           device.password.size();
}

std::size_t LongestLinkReplySize(const SimDevice& device)
{
    // A derived text can grow when the device moves, so its longest form counts here rather than
    // the current one.
    const std::size_t first = device.link.firstText ? device.link.firstText->size() : LongestDerivedLinkText;
    return LinkReplyFixedPart + first + device.link.secondText.size();
}

}  // namespace vantor::sim
