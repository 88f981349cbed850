// SPDX-License-Identifier: Apache-2.0
// The system's index of its loopback interface, as QNetworkInterface gives
// it: Linux calls it lo, Windows something else. 0 when there is none.
#pragma once

#include <QNetworkInterface>

namespace vantor::testing {

inline int LoopbackIndex()
{
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        if (iface.flags().testFlag(QNetworkInterface::IsLoopBack)) return iface.index();
    }
    return 0;
}

}  // namespace vantor::testing
