// SPDX-License-Identifier: Apache-2.0
#include "malformed_replies.h"

#include <algorithm>

#include "seeded_random.h"

namespace vantor::sim {
namespace {

constexpr std::size_t Head = DatagramHeader::Size;
constexpr std::size_t OpcodeAt = 2;
constexpr std::size_t DestinationAt = 9;
constexpr std::size_t FlagAt = 15;
constexpr std::size_t ValueLengthAt = 16;

std::uint8_t OpcodeOf(const Bytes& reply)
{
    return reply.size() > OpcodeAt ? reply[OpcodeAt] : 0;
}

bool IsFailedLinkReply(const Bytes& reply)
{
    return OpcodeOf(reply) == static_cast<std::uint8_t>(Opcode::LinkTestReply) && reply.size() > FlagAt &&
           reply[FlagAt] == 0;
}

// Position of the scan reply's last length byte (the password's), walking
// the texts as the PC does; absent if the reply is shorter than its lengths.
std::optional<std::size_t> LastScanLengthAt(const Bytes& reply)
{
    std::size_t at = 22;  // L1, behind the head and the address element
    for (int text = 0; text < 3; ++text) {
        if (at >= reply.size()) return std::nullopt;
        at += std::size_t{reply[at]} + 2;  // the text and the next type byte
    }
    if (at >= reply.size()) return std::nullopt;
    return at;
}

// Makes the length byte at `at`, that of the reply's last field, claim more
// than the bytes behind it. When it already claims the most a byte can say,
// the field loses its last byte instead.
void OverclaimLength(Bytes& b, std::size_t at, std::uint32_t extra)
{
    const std::size_t behind = b.size() - at - 1;
    const std::size_t claimed = std::min<std::size_t>(behind + 1 + extra, 255);
    if (claimed > behind) {
        b[at] = static_cast<std::uint8_t>(claimed);
    } else {
        b.resize(at + b[at]);
    }
}

}  // namespace

std::string_view MalformedKindName(MalformedKind kind)
{
    switch (kind) {
    case MalformedKind::Truncated:
        return "truncated";
    case MalformedKind::WrongMarker:
        return "wrong marker";
    case MalformedKind::WrongDirection:
        return "wrong direction";
    case MalformedKind::WrongAddressee:
        return "wrong addressee";
    case MalformedKind::FieldsPastEnd:
        return "fields past the end";
    case MalformedKind::RandomBytes:
        return "random bytes";
    case MalformedKind::Oversized:
        return "oversized";
    }
    return "unknown";
}

MalformedReplyMaker::MalformedReplyMaker(quint64 seed) : rng_(SeededGenerator(seed, stream::Malformed)) {}

std::vector<Bytes> MalformedReplyMaker::Make(const Bytes& reply, const MacAddress& requester, int count)
{
    std::vector<Bytes> out;
    out.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i) {
        out.push_back(Make(AllMalformedKinds[nextKind_], reply, requester));
        nextKind_ = (nextKind_ + 1) % AllMalformedKinds.size();
    }
    return out;
}

Bytes MalformedReplyMaker::Make(MalformedKind kind, const Bytes& reply, const MacAddress& requester)
{
    if (reply.size() < Head && kind != MalformedKind::RandomBytes) return RandomBytes();
    Bytes b = reply;
    switch (kind) {
    case MalformedKind::Truncated:
        return Truncated(reply);
    case MalformedKind::WrongMarker:
        b[0] = static_cast<std::uint8_t>(HeadMarker + 1 + Below(250));
        return b;
    case MalformedKind::WrongDirection:
        b[1] = static_cast<std::uint8_t>(DirectionRequest + Below(255));
        return b;
    case MalformedKind::WrongAddressee: {
        const MacAddress other = OtherMac(requester);
        std::copy(other.begin(), other.end(), b.begin() + DestinationAt);
        return b;
    }
    case MalformedKind::FieldsPastEnd:
        return FieldsPastEnd(reply);
    case MalformedKind::RandomBytes:
        return RandomBytes();
    case MalformedKind::Oversized:
        return Oversized(reply);
    }
    return RandomBytes();
}

Bytes MalformedReplyMaker::Truncated(const Bytes& reply)
{
    // A failed link test is complete after byte 15, so it must lose that
    // byte to be unreadable; every other reply ends in a field the cut breaks.
    const std::size_t limit = IsFailedLinkReply(reply) ? FlagAt : reply.size();
    return Bytes(reply.begin(), reply.begin() + static_cast<std::ptrdiff_t>(Below(static_cast<std::uint32_t>(limit))));
}

Bytes MalformedReplyMaker::FieldsPastEnd(const Bytes& reply)
{
    Bytes b = reply;
    const auto extra = Below(40);
    switch (static_cast<Opcode>(OpcodeOf(reply))) {
    case Opcode::ScanReply:
        if (const auto at = LastScanLengthAt(b)) {
            OverclaimLength(b, *at, extra);
            return b;
        }
        break;
    case Opcode::PingReply:
        if (b.size() > ValueLengthAt) {
            OverclaimLength(b, ValueLengthAt, extra);
            return b;
        }
        break;
    case Opcode::LinkTestReply:
        if (IsFailedLinkReply(b)) {
            // Claims a ready link, but carries none of its texts.
            b[FlagAt] = 1;
            b.resize(FlagAt + 2);
        } else {
            // The second text loses its closing NUL.
            b.pop_back();
        }
        return b;
    default:
        break;
    }
    return Truncated(reply);
}

Bytes MalformedReplyMaker::RandomBytes()
{
    Bytes b(1 + Below(64));
    for (auto& byte : b) byte = static_cast<std::uint8_t>(rng_.generate());
    // Noise that happened to begin like a reply would not be noise.
    if (b[0] == HeadMarker) b[0] = static_cast<std::uint8_t>(~HeadMarker);
    return b;
}

Bytes MalformedReplyMaker::Oversized(const Bytes& reply)
{
    // Filled with 0xFF behind the real head: every length reads 255 and no
    // text ends, so the fields run past the 512 bytes a PC looks at, and past
    // the whole datagram too (four scan texts of 255 bytes need 1049 bytes).
    Bytes b(ReceiveBufferSize + 1 + Below(1048 - ReceiveBufferSize - 1), 0xFF);
    std::copy(reply.begin(), reply.begin() + static_cast<std::ptrdiff_t>(Head), b.begin());
    return b;
}

MacAddress MalformedReplyMaker::OtherMac(const MacAddress& requester)
{
    MacAddress mac = requester;
    // Changing the last byte by 1..255 always gives another PC's address.
    mac[5] = static_cast<std::uint8_t>(mac[5] + 1 + Below(255));
    return mac;
}

}  // namespace vantor::sim
