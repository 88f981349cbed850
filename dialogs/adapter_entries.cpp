// SPDX-License-Identifier: Apache-2.0
#include "dialogs/adapter_entries.h"

#include <utility>

#include "report/device_text.h"

namespace vantor::dialogs {

// Flattens the adapter list into one line for each address and keeps the entries behind such
// lines, newest at index 0, so that a line's position finds its entry again.
void AdapterEntries::Add(AdapterEntry entry)
{
    // A PC has a handful of adapters: moving them up by one is nothing.
    newestFirst_.insert(newestFirst_.begin(), std::move(entry));
}

std::vector<AdapterLine> AdapterLines(const AdapterList& adapters)
{
    std::vector<AdapterLine> lines;
    for (const AdapterInfo& adapter : adapters) {
        if (adapter.addresses.empty()) {
            // An adapter without an address still gets a line, with address and mask 0 and its own
            // DHCP setting.
            lines.push_back({adapter.description, {0, 0, adapter.dhcpEnabled}});
            continue;
        }
        for (const AdapterAddress& a : adapter.addresses) {
            lines.push_back({adapter.description + QStringLiteral(" \u2013 ") + AddressText(a.address),
                             {a.address, a.mask, a.dhcp}});
        }
    }
    return lines;
}

// The pointer is good only until the next Add, which moves the entries.
const AdapterEntry* AdapterEntries::Find(int position) const
{
    if (newestFirst_.empty()) return nullptr;
    if (position <= 0) return &newestFirst_.front();
    // position is above 0 here, so the cast cannot wrap. With three entries, 2 finds the oldest
    // and 3 gives null.
    const auto index = static_cast<std::size_t>(position);
    return index < newestFirst_.size() ? &newestFirst_[index] : nullptr;
}

}  // namespace vantor::dialogs
