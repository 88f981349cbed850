// SPDX-License-Identifier: Apache-2.0
// The adapters the window scans on: "All adapters" or those the user ticked
// under "Scan on", remembered between runs by the system's names for them
// (an interface index is only good for one boot).
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "net/adapters.h"

namespace vantor {

class ScanAdapters {
public:
    // One adapter a scan can go out through, as the menu offers it.
    struct Offer {
        QString name;  // the system's name, as remembered
        QString text;  // as the menu shows it
        int interfaceIndex = 0;
    };
    // The adapters that can broadcast, in the system's order.
    static std::vector<Offer> Offers(const std::optional<AdapterList>& adapters);

    // The remembered names that are still adapters able to broadcast, as a
    // choice; every adapter when none of them is left, or none was chosen.
    static AdapterChoice Remembered(const std::optional<AdapterList>& adapters);
    // The names of a choice; empty for every adapter.
    static QStringList NamesOf(const std::optional<AdapterList>& adapters, const AdapterChoice& choice);

    static QStringList SavedNames();
    static void SaveNames(const QStringList& names);
};

}  // namespace vantor
