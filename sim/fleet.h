// SPDX-License-Identifier: Apache-2.0
// The emulated devices together: which of them answer a request, with what,
// and how a set-address request changes them.
#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "dhcp_pool.h"
#include "protocol/request_decoder.h"
#include "sim_device.h"

namespace vantor::sim {

struct PlannedReply {
    std::size_t device = 0;  // index into Fleet::devices()
    Bytes datagram;
};

struct AddressChange {
    std::size_t device = 0;
    AddressMode mode = AddressMode::Fixed;
    AddressValue address = 0;
    AddressValue mask = 0;
};

struct FleetAnswer {
    std::vector<PlannedReply> replies;
    std::optional<AddressChange> change;
    // Why a request addressed to a device had no effect; empty otherwise.
    QString ignored;
};

class Fleet {
public:
    // The devices' macs are unique (the configuration and the generator see to it).
    Fleet(std::vector<SimDevice> devices, DhcpPool pool);

    FleetAnswer Answer(const DecodedRequest& request);

    const std::vector<SimDevice>& devices() const { return devices_; }
    std::optional<std::size_t> IndexOf(const MacAddress& mac) const;

private:
    FleetAnswer AnswerScan(const DecodedRequest& request) const;
    FleetAnswer SetAddress(std::size_t index, const DecodedRequest& request);
    void MoveDevice(SimDevice& device, AddressValue address, AddressValue mask);

    std::vector<SimDevice> devices_;
    QHash<quint64, std::size_t> indexOfMac_;
    // How many devices hold each address, so the pool can skip taken ones
    // without walking the fleet.
    QHash<AddressValue, int> holders_;
    DhcpPool pool_;
};

}  // namespace vantor::sim
