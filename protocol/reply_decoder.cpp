// SPDX-License-Identifier: Apache-2.0
#include "reply_decoder.h"

#include <algorithm>
#include <cstring>

#include "byte_reader.h"
#include "text_rooms.h"

namespace vantor {
namespace {

// Each reply kind is read front to back through one reader into views of the
// datagram, every field checked, and only then built: a malformed reply costs
// no allocation, and a good one is built once, straight into the variant that
// is returned: the Fields structs convert to their result, and emplacing
// through that conversion builds the result inside the variant itself, where
// a finished result emplaced would move every string once more.
// The scan decoder runs for every reply of a burst; bench/protocol_bench.cpp
// holds its speed.

constexpr std::size_t MacSize = std::tuple_size_v<MacAddress>;

bool SameMac(ByteView received, const MacAddress& mac)
{
    // Folded without an early exit: cheaper than a call to memcmp.
    unsigned differ = 0;
    for (std::size_t i = 0; i < MacSize; ++i) differ |= unsigned{received[i]} ^ unsigned{mac[i]};
    return differ == 0;
}

MacAddress MacOf(ByteView received)
{
    MacAddress mac;
    std::copy_n(received.begin(), MacSize, mac.begin());
    return mac;
}

constexpr std::size_t NoRoom = static_cast<std::size_t>(-1);

std::string Kept(ByteView text, std::size_t room = NoRoom)
{
    return std::string(reinterpret_cast<const char*>(text.data()), KeptLength(text, room));
}

// The view rebuilt from its pointer and size, the two words it is, rather than
// copied out with the optional around it: this runs for every text of every
// reply, and the copy of the whole optional cost more than the text's own.
ByteView Unwrapped(const std::optional<ByteView>& value)
{
    return ByteView(value->data(), value->size());
}

struct ScanFields {
    ByteView source{};
    AddressValue address = 0;
    ByteView texts[4]{};  // firmware, serial, name, password, in the order they came

    DeviceView View() const
    {
        // One search for a NUL across the four texts and the bytes between
        // them: most replies carry none, and then no text needs its own.
        const std::uint8_t* from = texts[0].data();
        const std::uint8_t* to = texts[3].data() + texts[3].size();
        const void* nul = from == to ? nullptr : std::memchr(from, 0, static_cast<std::size_t>(to - from));
        const std::uint8_t* clean = nul ? static_cast<const std::uint8_t*>(nul) : to;  // no NUL before this
        const auto kept = [clean](ByteView text, std::size_t room = NoRoom) {
            const std::size_t n =
                text.data() + text.size() <= clean ? std::min(text.size(), room) : KeptLength(text, room);
            return std::string_view(reinterpret_cast<const char*>(text.data()), n);
        };
        return DeviceView{MacOf(source),  address,        kept(texts[2], DeviceNameRoom), kept(texts[0]),
                          kept(texts[1]), kept(texts[3])};
    }
    operator DeviceView() const { return View(); }
    operator ScanDevice() const { return ScanDevice(View()); }
};

// Head done; the address element's type and length bytes are not read: the
// address is always four bytes at the same place. Then four texts, each behind
// a type and a length byte.
template <class Reply, class Scan>
Reply DecodeScan(ByteReader& r, ByteView source)
{
    ScanFields f{source};
    const auto address = r.skip(2) ? r.u32be() : std::nullopt;
    if (!address) return DropReason::Malformed;
    f.address = *address;
    for (ByteView& text : f.texts) {
        const auto value = r.skip(1) ? r.lengthPrefixed() : std::nullopt;
        if (!value) return DropReason::Malformed;
        text = Unwrapped(value);
    }
    return Reply(std::in_place_type<Scan>, f);
}

// A kind byte (non-zero: a count), then a length-prefixed value: the count as
// exactly four bytes, or the device's message.
template <class Reply>
Reply DecodePing(ByteReader& r, ByteView source)
{
    const auto kind = r.u8();
    const auto value = kind ? r.lengthPrefixed() : std::nullopt;
    if (!value) return DropReason::Malformed;
    if (*kind == 0) return PingReplyResult{MacOf(source), std::nullopt, Kept(*value, StatusTextRoom)};

    ByteReader count(*value);
    const auto received = count.u32be();
    if (!received || count.remaining() != 0) return DropReason::Malformed;
    return PingReplyResult{MacOf(source), static_cast<std::int32_t>(*received), {}};
}

struct ReadyLinkFields {
    ByteView source{};
    ByteView firstText{};
    std::array<std::uint32_t, LinkCounterCount> counters{};
    ByteView secondText{};

    operator LinkReplyResult() const
    {
        return LinkReplyResult{MacOf(source), true, Kept(firstText, LinkTextRoom), counters,
                               Kept(secondText, LinkTextRoom)};
    }
};

// A ready byte and a byte never read; a failing link carries nothing more.
// A ready one: a NUL-ended text, twelve counters, a NUL-ended text.
template <class Reply>
Reply DecodeLink(ByteReader& r, ByteView source)
{
    const auto ready = r.u8();
    if (!ready) return DropReason::Malformed;
    if (*ready == 0) return LinkReplyResult{MacOf(source), false, {}, {}, {}};

    ReadyLinkFields f{source};
    const auto first = r.skip(1) ? r.nulTerminated() : std::nullopt;
    if (!first) return DropReason::Malformed;
    f.firstText = Unwrapped(first);
    for (std::uint32_t& counter : f.counters) {
        const auto value = r.u32be();
        if (!value) return DropReason::Malformed;
        counter = *value;
    }
    const auto second = r.nulTerminated();
    if (!second) return DropReason::Malformed;
    f.secondText = Unwrapped(second);
    return Reply(std::in_place_type<LinkReplyResult>, f);
}

template <class Reply, class Scan>
Reply Decode(ByteView received, const MacAddress& localMac)
{
    ByteReader r(received.first(std::min(received.size(), ReceiveBufferSize)));
    const auto marker = r.u8();
    const auto direction = r.u8();
    const auto opcode = r.u8();
    // The MACs stay views until a result takes one: an optional array copied
    // around here cost more than the rest of the head.
    const auto source = r.bytes(MacSize);
    const auto addressee = r.bytes(MacSize);
    if (!addressee || *marker != HeadMarker || *direction != DirectionReply) return DropReason::NotAReply;
    if (!SameMac(*addressee, localMac) || SameMac(*addressee, BroadcastMac)) return DropReason::NotForUs;

    switch (static_cast<Opcode>(*opcode)) {
    case Opcode::ScanReply:
        return DecodeScan<Reply, Scan>(r, *source);
    case Opcode::PingReply:
        return DecodePing<Reply>(r, *source);
    case Opcode::LinkTestReply:
        return DecodeLink<Reply>(r, *source);
    default:
        return DropReason::OtherOpcode;
    }
}

}  // namespace

DecodedReply DecodeReply(ByteView received, const MacAddress& localMac)
{
    return Decode<DecodedReply, ScanDevice>(received, localMac);
}

ReplyInPlace DecodeReplyInPlace(ByteView received, const MacAddress& localMac)
{
    return Decode<ReplyInPlace, DeviceView>(received, localMac);
}

}  // namespace vantor
