// SPDX-License-Identifier: Apache-2.0
// Broken variants of a real reply, sent beside it so a test can show that the
// PC drops every one of them and still takes the real reply.
#pragma once

#include <QRandomGenerator>
#include <array>
#include <string_view>
#include <vector>

#include "protocol/types.h"

namespace vantor::sim {

enum class MalformedKind {
    Truncated,       // cut short, so its last field runs past the end
    WrongMarker,     // byte 0 is not 2
    WrongDirection,  // byte 1 says request
    WrongAddressee,  // addressed to another PC
    FieldsPastEnd,   // a length byte claims more than follows, or a text lacks its NUL
    RandomBytes,     // noise that is not a reply
    Oversized,       // more than 512 bytes whose fields run past what a PC reads
};

inline constexpr std::array AllMalformedKinds{MalformedKind::Truncated,      MalformedKind::WrongMarker,
                                              MalformedKind::WrongDirection, MalformedKind::WrongAddressee,
                                              MalformedKind::FieldsPastEnd,  MalformedKind::RandomBytes,
                                              MalformedKind::Oversized};

std::string_view MalformedKindName(MalformedKind kind);

class MalformedReplyMaker {
public:
    explicit MalformedReplyMaker(quint64 seed);

    // `count` broken variants of `reply` (a scan, ping or link-test reply sent
    // to `requester`). The kinds take turns across calls, so even one per
    // reply goes through all of them over a scan.
    std::vector<Bytes> Make(const Bytes& reply, const MacAddress& requester, int count);
    Bytes Make(MalformedKind kind, const Bytes& reply, const MacAddress& requester);

private:
    Bytes Truncated(const Bytes& reply);
    Bytes FieldsPastEnd(const Bytes& reply);
    Bytes RandomBytes();
    Bytes Oversized(const Bytes& reply);
    MacAddress OtherMac(const MacAddress& requester);
    std::uint32_t Below(std::uint32_t n) { return rng_.bounded(n); }

    QRandomGenerator rng_;
    std::size_t nextKind_ = 0;
};

}  // namespace vantor::sim
