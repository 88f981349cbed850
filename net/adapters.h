// SPDX-License-Identifier: Apache-2.0
// What the tool needs to know of the PC's own network adapters: its Ethernet
// MAC (the sender of every request) and whether a device shares a subnet.
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "net/network_error.h"
#include "protocol/types.h"

namespace vantor {

struct AdapterInfo {
    QString description;                        // the name a person recognises
    std::vector<std::uint8_t> hardwareAddress;  // its length is the address length
    bool isEthernet = false;
    AddressValue address = 0;  // the adapter's first IPv4 address; 0.0.0.0 when it has none
    AddressValue mask = 0;
    bool dhcpEnabled = false;
    int interfaceIndex = 0;
};

using AdapterList = std::vector<AdapterInfo>;

// The system's adapter list in the system's order; an empty answer means the
// list could not be had. Tests hand in any list they like.
class AdapterSource {
public:
    virtual ~AdapterSource() = default;
    virtual std::optional<AdapterList> List() const = 0;
};

// The adapters as QNetworkInterface reports them, loopback left out.
class SystemAdapterSource final : public AdapterSource {
public:
    std::optional<AdapterList> List() const override;
};

// Absent when the list cannot be had or holds no adapter at all.
std::optional<AdapterList> GetAdapterList(const AdapterSource& source);

// The first Ethernet adapter's MAC; AdapterListUnavailable or NoEthernetAdapter.
std::variant<MacAddress, NetworkFailure> FindLocalMac(const std::optional<AdapterList>& adapters);

// Whether any adapter's subnet holds the device's address. An absent list
// holds none.
bool IsInLocalSubnet(const std::optional<AdapterList>& adapters, AddressValue device);

}  // namespace vantor
