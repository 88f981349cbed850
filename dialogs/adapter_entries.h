// SPDX-License-Identifier: Apache-2.0
// The PC's adapters as the set address dialog lists them, one entry for each
// address of each adapter: each new entry goes to the front, just as each
// line goes to the top of the dialog's combo box, so position i and line i
// always name the same address.
#pragma once

#include <QString>
#include <vector>

#include "net/adapters.h"
#include "protocol/types.h"

namespace vantor::dialogs {

struct AdapterEntry {
    AddressValue address = 0;  // one IPv4 address of the adapter; 0 when it has none
    AddressValue mask = 0;     // the mask of that address
    bool dhcpEnabled = false;
};

// A line of the dialog's adapter list and what it stands for.
struct AdapterLine {
    QString text;  // "DESCRIPTION – ADDRESS"; the description alone for an adapter without one
    AdapterEntry entry;
};

// Every address of every adapter, in the system's order, each adapter's
// first address first. An alias address in a device's subnet is one a
// person must be able to pick.
std::vector<AdapterLine> AdapterLines(const AdapterList& adapters);

class AdapterEntries {
public:
    void Add(AdapterEntry entry);
    // The first entry for any position of 0 or below, none past the end.
    const AdapterEntry* Find(int position) const;

private:
    std::vector<AdapterEntry> newestFirst_;
};

}  // namespace vantor::dialogs
