#include "reply_decoder.h"

#include "address_rules.h"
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
    d.address = *address;
    d.addressText = FormatAddressBytes(*address);
    d.macText = FormatMacText(d.mac);
    d.name = KeptText(*name, DeviceNameRoom);
    d.firmwareVersion = KeptText(*firmware);
    d.serialNumber = KeptText(*serial);
    d.password = KeptText(*password);
    return d;
}

}  // namespace

std::string FormatAddressBytes(const std::array<std::uint8_t, 4>& a)
{
    return FormatDottedQuad((AddressValue{a[0]} << 24) | (AddressValue{a[1]} << 16) | (AddressValue{a[2]} << 8) |
                            AddressValue{a[3]});
}

DecodedReply DecodeReply(ByteView received, const MacAddress& localMac)
{
    Parse p;
    if (!p.Attach(received)) return DropReason::NotAReply;
    const MacAddress addressee = p.GetDestinationMac();
    if (addressee != localMac || addressee == BroadcastMac) return DropReason::NotForUs;

    switch (static_cast<Opcode>(p.GetOpcode())) {
    case Opcode::ScanReply:
        return DecodeScan(p);
    case Opcode::PingReply: {
        auto status = FormatPingResult(p);
        if (!status) return DropReason::Malformed;
        return PingReplyResult{p.GetSourceMac(), std::move(*status)};
    }
    case Opcode::LinkTestReply: {
        auto link = FormatLinkResult(p);
        if (!link) return DropReason::Malformed;
        return LinkReplyResult{p.GetSourceMac(), std::move(*link)};
    }
    default:
        return DropReason::OtherOpcode;
    }
}

}  // namespace vantor
