// SPDX-License-Identifier: Apache-2.0
// One JSON line per received datagram: what came, from where, what it said,
// and what the fleet did about it. Device passwords never appear here.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <variant>

#include "fleet.h"
#include "protocol/request_decoder.h"

namespace vantor::sim {

struct ReceivedDatagram {
    QDateTime time;
    QString sender;  // "address:port"
    ByteView bytes;
};

// What became of the replies the fleet planned.
struct ReplyTally {
    int scheduled = 0;
    int lost = 0;       // dropped on purpose by --loss
    int malformed = 0;  // broken companions sent beside them
};

// Datagrams longer than this are logged by their first bytes only.
inline constexpr qsizetype LoggedBytesLimit = 1024;

QByteArray RequestLogLine(const ReceivedDatagram& received, const std::variant<DecodedRequest, RequestError>& decoded,
                          const Fleet& fleet, const FleetAnswer& answer, const ReplyTally& tally);

QString RequestErrorText(RequestError error);

}  // namespace vantor::sim
