/*
 * Reads single fields out of one received reply datagram at fixed offsets, without decoding the
 * whole. Attach comes first and sets the bytes that the getters share; each getter checks the
 * length it needs and gives an absent or zero value when the bytes run out. Only the address
 * getter also checks the opcode, so for the others the caller must know which kind of reply is
 * attached.
 */
#include "parse.h"

#include <algorithm>

#include "byte_reader.h"

namespace vantor {
namespace {

constexpr std::size_t ScanAddressAt = 17;
constexpr std::size_t ScanFirstTextElementAt = 21;
constexpr std::size_t ResultKindAt = 15;
constexpr std::size_t ResultLengthAt = 16;
constexpr std::size_t ResultValueAt = 17;
constexpr std::size_t LinkFirstTextAt = 17;
constexpr int LinkCounterCount = 12;

MacAddress MacAt(ByteView bytes, std::size_t at)
{
    MacAddress mac{};
    for (std::size_t i = 0; i < mac.size(); ++i) mac[i] = bytes[at + i];
    return mac;
}

}  // namespace

bool Parse::Attach(ByteView received)
{
    // Bytes beyond the receive buffer size are ignored. A datagram shorter than the header leaves
    // nothing attached, while one with the wrong marker or direction returns false but stays
    // readable through the getters.
    bytes_ = received.first(std::min(received.size(), ReceiveBufferSize));
    if (bytes_.size() < DatagramHeader::Size) {
        bytes_ = {};
        return false;
    }
    return bytes_[0] == HeadMarker && bytes_[1] == DirectionReply;
}

std::uint8_t Parse::GetOpcode() const
{
    return bytes_.size() > 2 ? bytes_[2] : 0;
}

MacAddress Parse::GetSourceMac() const
{
    return bytes_.size() >= 9 ? MacAt(bytes_, 3) : MacAddress{};
}

MacAddress Parse::GetDestinationMac() const
{
    return bytes_.size() >= DatagramHeader::Size ? MacAt(bytes_, 9) : MacAddress{};
}

std::optional<std::array<std::uint8_t, 4>> Parse::GetAddress() const
{
    if (GetOpcode() != static_cast<std::uint8_t>(Opcode::ScanReply)) return std::nullopt;
    if (bytes_.size() < ScanAddressAt + 4) return std::nullopt;
    return std::array<std::uint8_t, 4>{bytes_[17], bytes_[18], bytes_[19], bytes_[20]};
}

// Elements have no fixed offsets, so those before the wanted one are walked: a type byte, a length
// byte, then the text. With a length of 5 in the first, its text fills bytes 23 to 27 and the next
// element starts at 28.
std::optional<ByteView> Parse::Field(int index) const
{
    if (index < 0 || index > 3 || bytes_.size() < ScanFirstTextElementAt) return std::nullopt;
    ByteReader r(bytes_.subspan(ScanFirstTextElementAt));
    for (int i = 0;; ++i) {
        if (!r.skip(1)) return std::nullopt;  // element type, not read
        auto length = r.u8();
        if (!length) return std::nullopt;
        auto text = r.bytes(*length);
        if (!text) return std::nullopt;
        if (i == index) return text;
    }
}

std::optional<std::uint8_t> Parse::FieldLength(int index) const
{
    auto f = Field(index);
    if (!f) return std::nullopt;
    // The cast loses nothing, as the size came from a one-byte length.
    return static_cast<std::uint8_t>(f->size());
}

std::optional<bool> Parse::FlagAt15() const
{
    if (bytes_.size() <= ResultKindAt) return std::nullopt;
    return bytes_[ResultKindAt] != 0;
}

std::optional<ByteView> Parse::GetResultValue() const
{
    if (bytes_.size() <= ResultLengthAt) return std::nullopt;
    ByteReader r(bytes_.subspan(ResultValueAt));
    return r.bytes(bytes_[ResultLengthAt]);
}

// Counters are numbered from 1 and follow a text of varying length, so its terminator must be
// found first. Counter 3 then lies 8 bytes further on.
std::optional<std::uint32_t> Parse::GetLinkCounter(int n) const
{
    if (n < 1 || n > LinkCounterCount || bytes_.size() <= LinkFirstTextAt) return std::nullopt;
    ByteReader r(bytes_.subspan(LinkFirstTextAt));
    if (!r.nulTerminated()) return std::nullopt;
    if (!r.skip(4 * static_cast<std::size_t>(n - 1))) return std::nullopt;
    return r.u32be();
}

std::optional<ByteView> Parse::GetLinkText(int which) const
{
    // An unknown selector gives a present but empty text, even with nothing attached; absent is
    // kept for a text that cannot be read.
    if (which != 1 && which != 2) return ByteView{};
    if (bytes_.size() <= LinkFirstTextAt) return std::nullopt;
    ByteReader r(bytes_.subspan(LinkFirstTextAt));
    auto first = r.nulTerminated();
    if (!first || which == 1) return first;
    // The second text follows all twelve counters, 48 bytes after the first one's terminator.
    if (!r.skip(4 * LinkCounterCount)) return std::nullopt;
    return r.nulTerminated();
}

}  // namespace vantor
