// SPDX-License-Identifier: Apache-2.0
#include "request_log.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "protocol/address_rules.h"

namespace vantor::sim {
namespace {

// Turns one received datagram and what the fleet made of it into a single line of compact JSON.
// The line starts with facts that need no decoding, then gains either the request and its outcome
// or the decoding error. The helpers add to the same object and leave out optional fields that are
// absent, zero or empty, so readers of the log must treat a missing "lost" as 0.
QString MacText(const MacAddress& mac)
{
    return QString::fromStdString(FormatMacText(mac));
}
QString AddressText(AddressValue a)
{
    return QString::fromStdString(FormatDottedQuad(a));
}

QString OpcodeName(Opcode op)
{
    switch (op) {
    case Opcode::ScanRequest:
        return "scan";
    case Opcode::SetAddressRequest:
        return "set-address";
    case Opcode::PingRequest:
        return "ping";
    case Opcode::LinkTestRequest:
        return "link-test";
    default:
        return "other";
    }
}

void AddRequestFields(QJsonObject& line, const DecodedRequest& r)
{
    line["request"] = OpcodeName(r.opcode);
    line["sourceMac"] = MacText(r.sourceMac);
    line["destinationMac"] = MacText(r.destinationMac);
    if (r.mode) line["mode"] = *r.mode == AddressMode::Dhcp ? "dhcp" : "fixed";
    // One decoded field serves two requests: the address to ping, or the address a device is to
    // take. The opcode picks the key.
    if (r.address) line[r.opcode == Opcode::PingRequest ? "target" : "address"] = AddressText(*r.address);
    if (r.mask) line["mask"] = AddressText(*r.mask);
    // QJsonValue has no unsigned constructor, so counts go in as qint64.
    if (r.pingCount) line["count"] = static_cast<qint64>(*r.pingCount);
    if (r.pingSize) line["pingSize"] = static_cast<qint64>(*r.pingSize);
}

// "replies" is written even when it is 0, unlike the other tallies. The change names its device by
// index, so `fleet` must be the one that gave the answer.
void AddOutcome(QJsonObject& line, const Fleet& fleet, const FleetAnswer& answer, const ReplyTally& tally)
{
    line["replies"] = tally.scheduled;
    if (tally.lost) line["lost"] = tally.lost;
    if (tally.malformed) line["malformed"] = tally.malformed;
    if (!answer.ignored.isEmpty()) line["ignored"] = answer.ignored;
    if (answer.change) {
        const AddressChange& c = *answer.change;
        line["applied"] = QJsonObject{{"device", MacText(fleet.devices()[c.device].mac)},
                                      {"mode", c.mode == AddressMode::Dhcp ? "dhcp" : "fixed"},
                                      {"address", AddressText(c.address)},
                                      {"mask", AddressText(c.mask)}};
    }
}

}  // namespace

QString RequestErrorText(RequestError error)
{
    switch (error) {
    case RequestError::NotARequest:
        return "not a request (too short, or wrong marker or direction)";
    case RequestError::UnknownOpcode:
        return "unknown opcode";
    case RequestError::BadElement:
        return "an element runs past the end or has the wrong length";
    case RequestError::MissingEnd:
        return "no end element";
    }
    return "undecodable";
}

QByteArray RequestLogLine(const ReceivedDatagram& received, const std::variant<DecodedRequest, RequestError>& decoded,
                          const Fleet& fleet, const FleetAnswer& answer, const ReplyTally& tally)
{
    // A datagram of 1500 bytes shows 1024 of them, as 2048 hex digits, while "size" still says
    // 1500 and "bytesCut" is added.
    const auto shown = received.bytes.first(std::min<std::size_t>(received.bytes.size(), LoggedBytesLimit));
    QJsonObject line{
        {"time", received.time.toUTC().toString(Qt::ISODateWithMs)},
        {"from", received.sender},
        {"size", static_cast<qint64>(received.bytes.size())},
        {"bytes", QString::fromLatin1(QByteArray::fromRawData(reinterpret_cast<const char*>(shown.data()),
                                                              static_cast<qsizetype>(shown.size()))
                                          .toHex())},
    };
    if (shown.size() < received.bytes.size()) line["bytesCut"] = true;
    // Taken from the raw bytes, so a datagram that fails to decode still shows its opcode if it
    // has a third byte.
    if (received.bytes.size() > 2) line["opcode"] = received.bytes[2];

    if (const auto* request = std::get_if<DecodedRequest>(&decoded)) {
        AddRequestFields(line, *request);
        AddOutcome(line, fleet, answer, tally);
    } else {
        line["error"] = RequestErrorText(std::get<RequestError>(decoded));
    }
    // Compact output holds no line breaks, so the added one ends the record.
    return QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
}

}  // namespace vantor::sim
