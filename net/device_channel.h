// SPDX-License-Identifier: Apache-2.0
// What a tool window needs of the network to talk to one device: the PC's own
// MAC (source of every request, addressee of every reply), the way out for a
// request, the slot its answer lands in, and the PC's adapters. The running
// network provides it; tests hand in one that captures what is sent.
#pragma once

#include <QtGlobal>

#include "net/adapters.h"
#include "net/reply_slot.h"
#include "protocol/types.h"

namespace vantor {

class DeviceChannel {
public:
    virtual ~DeviceChannel() = default;
    virtual const MacAddress& localMac() const = 0;
    // One datagram by broadcast to the request port; nobody acts on the result.
    virtual qint64 SendDatagram(ByteView datagram) = 0;
    // A request meant for one device, out the way its answer came in
    // (`arrivalInterface`, 0 when unknown); nobody acts on the result.
    virtual qint64 SendToDevice(ByteView datagram, int arrivalInterface) = 0;
    virtual ReplySlot& replySlot() = 0;
    virtual const AdapterSource& adapters() const = 0;
};

}  // namespace vantor
