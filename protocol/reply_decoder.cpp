#include "reply_decoder.h"

#include "parse.h"
#include "text_rooms.h"

namespace vantor {
namespace {

DecodedReply DecodeScan(const Parse& p)
{
    const auto address = p.GetAddress();
    const auto firmware = p.GetFirmwareVersion();
    const auto serial = p.GetSerialNumber();
    const auto name = p.GetDeviceName();
    const auto password = p.GetPassword();
    if (!address || !firmware || !serial || !name || !password) return DropReason::Malformed;

    ScanDevice d;
    d.mac = p.GetSourceMac();
    const auto& a = *address;
    d.address = (AddressValue{a[0]} << 24) | (AddressValue{a[1]} << 16) | (AddressValue{a[2]} << 8) | a[3];
    d.name = KeptText(*name, DeviceNameRoom);
    d.firmwareVersion = KeptText(*firmware);
    d.serialNumber = KeptText(*serial);
    d.password = KeptText(*password);
    return d;
}

DecodedReply DecodePing(const Parse& p)
{
    const auto isCount = p.IsCountResult();
    const auto value = p.GetResultValue();
    if (!isCount || !value) return DropReason::Malformed;
    PingReplyResult r{p.GetSourceMac(), std::nullopt, {}};
    if (!*isCount) {
        r.message = KeptText(*value, StatusTextRoom);
        return r;
    }
    if (value->size() != 4) return DropReason::Malformed;
    const auto& v = *value;
    r.packetsReceived = static_cast<std::int32_t>((std::uint32_t{v[0]} << 24) | (std::uint32_t{v[1]} << 16) |
                                                  (std::uint32_t{v[2]} << 8) | v[3]);
    return r;
}

DecodedReply DecodeLink(const Parse& p)
{
    const auto ready = p.IsLinkReady();
    if (!ready) return DropReason::Malformed;
    LinkReplyResult r{p.GetSourceMac(), *ready, {}, {}, {}};
    if (!*ready) return r;
    const auto first = p.GetLinkText(1);
    const auto second = p.GetLinkText(2);
    for (std::size_t n = 1; n <= LinkCounterCount; ++n) {
        const auto counter = p.GetLinkCounter(static_cast<int>(n));
        if (!counter) return DropReason::Malformed;
        r.counters[n - 1] = *counter;
    }
    if (!first || !second) return DropReason::Malformed;
    r.firstText = KeptText(*first, LinkTextRoom);
    r.secondText = KeptText(*second, LinkTextRoom);
    return r;
}

}  // namespace

DecodedReply DecodeReply(ByteView received, const MacAddress& localMac)
{
    Parse p;
    if (!p.Attach(received)) return DropReason::NotAReply;
    const MacAddress addressee = p.GetDestinationMac();
    if (addressee != localMac || addressee == BroadcastMac) return DropReason::NotForUs;

    switch (static_cast<Opcode>(p.GetOpcode())) {
    case Opcode::ScanReply:
        return DecodeScan(p);
    case Opcode::PingReply:
        return DecodePing(p);
    case Opcode::LinkTestReply:
        return DecodeLink(p);
    default:
        return DropReason::OtherOpcode;
    }
}

}  // namespace vantor
