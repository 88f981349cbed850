// SPDX-License-Identifier: Apache-2.0
#include "fleet.h"

#include "device_replies.h"
#include "protocol/mac_key.h"

namespace vantor::sim {

// Answers decoded requests for a set of emulated devices and applies the address changes they ask
// for. A broadcast scan goes to AnswerScan; other requests are matched to one device by
// destination MAC, and a silent device ends there with a reason. SetAddress takes the new address
// from the request or from a pool lease, and MoveDevice updates the device and the holder counts
// together. Both hashes are filled here; positions in devices_ stay fixed afterwards, so the MAC
// index needs no upkeep.
Fleet::Fleet(std::vector<SimDevice> devices, DhcpPool pool) : devices_(std::move(devices)), pool_(std::move(pool))
{
    indexOfMac_.reserve(static_cast<qsizetype>(devices_.size()));
    for (std::size_t i = 0; i < devices_.size(); ++i) {
        indexOfMac_.insert(MacKey(devices_[i].mac), i);
        // A count rather than a flag, since several devices may share an address and it stays
        // taken until the last one leaves.
        ++holders_[devices_[i].address];
    }
}

std::optional<std::size_t> Fleet::IndexOf(const MacAddress& mac) const
{
    const auto it = indexOfMac_.constFind(MacKey(mac));
    if (it == indexOfMac_.cend()) return std::nullopt;
    return *it;
}

FleetAnswer Fleet::Answer(const DecodedRequest& request)
{
    if (request.opcode == Opcode::ScanRequest && request.destinationMac == BroadcastMac) return AnswerScan(request);

    FleetAnswer answer;
    const auto index = IndexOf(request.destinationMac);
    if (!index) {
        answer.ignored = "no device has the destination mac";
        return answer;
    }
    const SimDevice& device = devices_[*index];
    if (device.silent) {
        answer.ignored = "the device is silent";
        return answer;
    }
    switch (request.opcode) {
    case Opcode::ScanRequest:
        // A scan aimed at one device is answered by that device alone.
        answer.replies.push_back({*index, ScanReplyOf(device, request.sourceMac)});
        break;
    case Opcode::PingRequest:
        // A ping request without a count is treated as asking for 0.
        if (auto reply = PingReplyOf(device, request.sourceMac, request.pingCount.value_or(0))) {
            answer.replies.push_back({*index, std::move(*reply)});
        } else {
            answer.ignored = "the device does not answer pings";
        }
        break;
    case Opcode::LinkTestRequest:
        answer.replies.push_back({*index, LinkReplyOf(device, request.sourceMac)});
        break;
    case Opcode::SetAddressRequest:
        return SetAddress(*index, request);
    default:
        answer.ignored = "not a request a device answers";
        break;
    }
    return answer;
}

FleetAnswer Fleet::AnswerScan(const DecodedRequest& request) const
{
    FleetAnswer answer;
    answer.replies.reserve(devices_.size());
    for (std::size_t i = 0; i < devices_.size(); ++i) {
        if (!devices_[i].silent) answer.replies.push_back({i, ScanReplyOf(devices_[i], request.sourceMac)});
    }
    return answer;
}

// Success fills in only the change and leaves the replies empty; a refusal leaves the device as it
// was.
FleetAnswer Fleet::SetAddress(std::size_t index, const DecodedRequest& request)
{
    FleetAnswer answer;
    SimDevice& device = devices_[index];
    if (!request.mode) {
        answer.ignored = "the request carries no address mode";
        return answer;
    }
    if (*request.mode == AddressMode::Fixed) {
        if (!request.address || !request.mask) {
            answer.ignored = "fixed mode without an address and a mask";
            return answer;
        }
        MoveDevice(device, *request.address, *request.mask);
        answer.change = AddressChange{index, AddressMode::Fixed, *request.address, *request.mask};
        return answer;
    }
    // The device's own current address counts as taken too, so a first lease always differs from
    // it. A lookup with value() adds no entry to holders_.
    const auto lease = pool_.Lease(MacKey(device.mac), [this](AddressValue a) { return holders_.value(a) > 0; });
    if (!lease) {
        answer.ignored = "the DHCP pool has no free address left";
        return answer;
    }
    MoveDevice(device, *lease, pool_.mask());
    answer.change = AddressChange{index, AddressMode::Dhcp, *lease, pool_.mask()};
    return answer;
}

void Fleet::MoveDevice(SimDevice& device, AddressValue address, AddressValue mask)
{
    // The old address must be released before device.address is overwritten. Dropping zero counts
    // keeps holders_ from growing with each move.
    if (--holders_[device.address] == 0) holders_.remove(device.address);
    ++holders_[address];
    device.address = address;
    device.mask = mask;
}

}  // namespace vantor::sim
