// SPDX-License-Identifier: Apache-2.0
#include "replies.h"

#include <algorithm>
#include <span>

#include "byte_writer.h"

namespace vantor {
namespace {

// Serialises device replies into byte vectors. Each builder writes a head with the device as
// source, adds the payload its opcode calls for and hands the buffer out through take(). The
// layouts are those the reply decoder reads back: scan and ping texts sit behind a one-byte
// length, link texts end in a NUL.
std::span<const std::uint8_t> AsBytes(std::string_view s)
{
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

Bytes BuildScanReply(const ScanReplyFields& f)
{
    ByteWriter w(64 + f.firmwareVersion.size() + f.serialNumber.size() + f.deviceName.size() + f.password.size());
    w.head(DirectionReply, Opcode::ScanReply, f.deviceMac, f.destinationMac);
    w.u8(ScanReplyAddressType).u8(4).bytes(f.address);
    // The order is part of the format: the decoder skips the type byte and tells the four texts
    // apart by position alone.
    for (const std::string* text : {&f.firmwareVersion, &f.serialNumber, &f.deviceName, &f.password}) {
        // Length byte and text are cut alike: 300 bytes go out as 255 and the first 255 bytes. If
        // the two differed, every later field would be read from the wrong place.
        w.u8(ScanReplyTextType).u8(static_cast<std::uint8_t>(std::min<std::size_t>(text->size(), 255)));
        w.bytes(AsBytes(*text).first(std::min<std::size_t>(text->size(), 255)));
    }
    return w.take();
}

Bytes BuildPingCountReply(const MacAddress& deviceMac, const MacAddress& destinationMac, std::uint32_t received)
{
    ByteWriter w(24);
    w.head(DirectionReply, Opcode::PingReply, deviceMac, destinationMac).u8(1).u8(4).u32be(received);
    return w.take();
}

Bytes BuildPingMessageReply(const MacAddress& deviceMac, const MacAddress& destinationMac, std::string_view message)
{
    const auto text = AsBytes(message).first(std::min<std::size_t>(message.size(), 255));
    ByteWriter w(20 + text.size());
    w.head(DirectionReply, Opcode::PingReply, deviceMac, destinationMac).u8(0).u8(static_cast<std::uint8_t>(text.size()));
    w.bytes(text);
    return w.take();
}

Bytes BuildLinkReply(const LinkReplyFields& f)
{
    ByteWriter w(80 + f.firstText.size() + f.secondText.size());
    w.head(DirectionReply, Opcode::LinkTestReply, f.deviceMac, f.destinationMac).u8(f.ready ? 1 : 0).u8(0);
    // A failing link ends after these two bytes; texts and counters in f are ignored.
    if (!f.ready) return w.take();
    // The NUL is the only end mark, so the text must hold none itself: the decoder would take what
    // follows it for counters.
    w.text(f.firstText).u8(0);
    for (std::uint32_t c : f.counters) w.u32be(c);
    w.text(f.secondText).u8(0);
    return w.take();
}

}  // namespace vantor
