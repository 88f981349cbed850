// SPDX-License-Identifier: Apache-2.0
#include "dialogs/adapter_entries.h"

#include <utility>

namespace vantor::dialogs {

void AdapterEntries::Add(AdapterEntry entry)
{
    // A PC has a handful of adapters: moving them up by one is nothing.
    newestFirst_.insert(newestFirst_.begin(), std::move(entry));
}

const AdapterEntry* AdapterEntries::Find(int position) const
{
    if (newestFirst_.empty()) return nullptr;
    if (position <= 0) return &newestFirst_.front();
    const auto index = static_cast<std::size_t>(position);
    return index < newestFirst_.size() ? &newestFirst_[index] : nullptr;
}

}  // namespace vantor::dialogs
