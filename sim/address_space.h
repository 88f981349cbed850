// SPDX-License-Identifier: Apache-2.0
// The emulator's address arithmetic: the network its made-up devices are
// numbered in, and the DHCP pool with the mask a lease carries. Dotted quads
// are read and written by the protocol's own rules (protocol/address_rules.h).
#pragma once

#include <QString>
#include <optional>

#include "protocol/types.h"

namespace vantor::sim {

// The mask of a prefix of 0..32 bits.
AddressValue PrefixMask(int prefix);

struct Network {
    AddressValue address = 0;  // the network's own address (host bits zero)
    int prefix = 0;            // 0..30

    AddressValue mask() const { return PrefixMask(prefix); }
    AddressValue broadcast() const { return address | ~mask(); }
    // Addresses for devices: all but the network's own and its broadcast.
    std::uint32_t hostCount() const { return ~mask() - 1; }
};

// "198.18.0.0/15"; absent when it is not a network in that notation or
// leaves no room for two hosts.
std::optional<Network> ParseNetwork(const QString& text);
QString FormatNetwork(const Network& network);

struct AddressRange {
    AddressValue first = 0;
    AddressValue last = 0;
};

// "FIRST-LAST", two dotted quads with FIRST <= LAST; blanks around either
// end are allowed.
std::optional<AddressRange> ParseAddressRange(const QString& text);

// The upper half of the network, short of its broadcast address.
AddressRange DefaultDhcpPool(const Network& network);
// The mask a lease carries: the network's when the pool lies in it,
// otherwise that of the smallest network around the pool.
AddressValue DhcpMask(const AddressRange& pool, const Network& network);

// The mask of the smallest network that holds both addresses.
AddressValue CommonPrefixMask(AddressValue a, AddressValue b);

}  // namespace vantor::sim
