// SPDX-License-Identifier: Apache-2.0
// What went wrong when the network could not be used, as a code and the
// system's own error where there is one. The front ends choose the words.
#pragma once

#include <QMetaType>
#include <optional>

#include "protocol/diagnosis.h"

namespace vantor {

enum class NetworkFailure {
    SocketsLibrary,          // the system's sockets library did not start (Windows)
    AdapterListUnavailable,  // the system did not give its adapter list, or it was empty
    NoEthernetAdapter,       // no Ethernet adapter with a six-byte address to send as
    SenderSocket,            // the sending socket could not be had
    SenderBroadcast,         // the sending socket may not broadcast
    ListenerThread,          // the thread that listens for replies could not start
    ListenerSocket,          // the reply socket could not be had
    ListenerOption,          // the reply socket refused an option it needs
    ListenerBind,            // the reply port could not be bound (holder names who has it, where known)
};

struct NetworkError {
    NetworkFailure failure = NetworkFailure::AdapterListUnavailable;
    int systemError = 0;  // errno or the platform's code; 0 when there is none
    // ListenerBind: the program that holds the port, where the system says.
    std::optional<diagnosis::PortHolder> holder{};

    friend bool operator==(const NetworkError&, const NetworkError&) = default;
};

}  // namespace vantor

Q_DECLARE_METATYPE(vantor::NetworkError)
