// SPDX-License-Identifier: Apache-2.0
// The PC's own addresses as an address book's first holders: every IPv4
// address of every adapter, whatever its state, since a device given one of
// them takes it from the PC.
#pragma once

#include "net/adapters.h"
#include "protocol/address_holders.h"

namespace vantor {

inline void AddPcAddresses(AddressBook& book, const AdapterList& adapters)
{
    for (const AdapterInfo& adapter : adapters) {
        for (const AdapterAddress& a : adapter.addresses) book.AddPc(a.address, adapter.description.toStdString());
        // A list made by hand may carry the first address alone.
        if (adapter.addresses.empty()) book.AddPc(adapter.address, adapter.description.toStdString());
    }
}

}  // namespace vantor
