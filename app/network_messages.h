// SPDX-License-Identifier: Apache-2.0
// The window's words for what went wrong with the network: the message boxes
// a failure is shown with, in order, each with its own caption.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "net/broadcast_sender.h"
#include "net/network_error.h"

class QWidget;

namespace vantor {

struct NetworkMessage {
    enum class Caption {
        Given,            // the caption text below
        ApplicationName,  // the program's own name
        PlatformDefault,  // whatever the platform shows when none is given
    };
    QString text;
    Caption captionKind = Caption::ApplicationName;
    QString caption;

    friend bool operator==(const NetworkMessage&, const NetworkMessage&) = default;
};

// The boxes that tell of a network failure, after which the window ends.
std::vector<NetworkMessage> NetworkFailureMessages(const NetworkError& error, std::uint16_t replyPort);

// The box for an adapter list that could not be read while a device action
// looked for a local subnet.
NetworkMessage EmptyAdapterListMessage();

// The box for an adapter a scan or request could not leave by.
NetworkMessage SendFaultMessage(const AdapterSendFault& fault);

// Why an adapter that is there carries no scan, in the user's language.
QString UnusedReasonWords(UnusedReason reason);

// A box with the OK button only and no icon, as every network failure is shown.
void ShowNetworkMessage(QWidget* owner, const NetworkMessage& message);

}  // namespace vantor
