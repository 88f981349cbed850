// SPDX-License-Identifier: Apache-2.0
#include "dhcp_pool.h"

namespace vantor::sim {

DhcpPool::DhcpPool(AddressValue first, AddressValue last, AddressValue mask)
    : first_(first), last_(last), mask_(mask), cursor_(first)
{
}

std::optional<AddressValue> DhcpPool::Lease(quint64 macKey, const std::function<bool(AddressValue)>& isTaken)
{
    if (const auto it = leaseOfMac_.constFind(macKey); it != leaseOfMac_.cend()) return *it;
    auto found = FindFree(cursor_, last_, isTaken);
    // Addresses behind the cursor may have been given up by devices that moved
    // since; look there only once the rest of the pool is used up.
    if (!found && cursor_ != first_) found = FindFree(first_, cursor_ - 1, isTaken);
    if (!found) return std::nullopt;
    leaseOfMac_.insert(macKey, *found);
    leased_.insert(*found);
    cursor_ = *found == last_ ? first_ : *found + 1;
    return found;
}

std::optional<AddressValue> DhcpPool::FindFree(AddressValue from, AddressValue to,
                                               const std::function<bool(AddressValue)>& isTaken) const
{
    for (AddressValue a = from;; ++a) {
        if (!leased_.contains(a) && !isTaken(a)) return a;
        if (a == to) return std::nullopt;
    }
}

}  // namespace vantor::sim
