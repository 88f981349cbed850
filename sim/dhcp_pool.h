// SPDX-License-Identifier: Apache-2.0
// The addresses a device in DHCP mode is given, as a DHCP server on its
// segment would hand them out.
#pragma once

#include <QHash>
#include <QSet>
#include <functional>
#include <optional>

#include "protocol/types.h"

namespace vantor::sim {

class DhcpPool {
public:
    // first <= last; `mask` is what every lease carries.
    DhcpPool(AddressValue first, AddressValue last, AddressValue mask);

    // A device that held a lease gets the same address again; otherwise the
    // next address that is neither leased nor held by any device (`isTaken`).
    // Absent when the pool has no such address left.
    std::optional<AddressValue> Lease(quint64 macKey, const std::function<bool(AddressValue)>& isTaken);

    AddressValue first() const { return first_; }
    AddressValue last() const { return last_; }
    AddressValue mask() const { return mask_; }

private:
    std::optional<AddressValue> FindFree(AddressValue from, AddressValue to,
                                         const std::function<bool(AddressValue)>& isTaken) const;

    AddressValue first_;
    AddressValue last_;
    AddressValue mask_;
    // Where the search for the next free address starts, so handing out a
    // whole pool stays linear rather than quadratic.
    AddressValue cursor_;
    QHash<quint64, AddressValue> leaseOfMac_;
    QSet<AddressValue> leased_;
};

}  // namespace vantor::sim
