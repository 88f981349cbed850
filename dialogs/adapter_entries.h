// SPDX-License-Identifier: Apache-2.0
// The PC's adapters as the set address dialog lists them: each new entry goes
// to the front, just as each adapter's name goes to the top line of the
// dialog's combo box, so position i and line i always name the same adapter.
#pragma once

#include "protocol/types.h"
#include <vector>

namespace vantor::dialogs {

struct AdapterEntry {
    AddressValue address = 0;  // the adapter's first IPv4 address
    AddressValue mask = 0;     // the mask of that address
    bool dhcpEnabled = false;
};

class AdapterEntries {
public:
    void Add(AdapterEntry entry);
    // The first entry for any position of 0 or below, none past the end.
    const AdapterEntry* Find(int position) const;

private:
    std::vector<AdapterEntry> newestFirst_;
};

}  // namespace vantor::dialogs
