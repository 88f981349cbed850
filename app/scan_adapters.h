// SPDX-License-Identifier: Apache-2.0
// The adapters the window scans on: "All adapters" or those the user ticked
// under "Scan on", remembered between runs by the system's names for them
// (an interface index is only good for one boot, or one plugging in).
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

    // The choice remembered from an earlier run, whether its adapters are
    // there or not: the runtime holds it against those there at each scan.
    static AdapterChoice Remembered();

    static QStringList SavedNames();
    static void SaveNames(const QStringList& names);
};

}  // namespace vantor
