// SPDX-License-Identifier: Apache-2.0
#include "address_change.h"

#include "protocol/requests.h"

namespace vantor::cli {

// Sends one device its new address and turns the outcome of the rescans into a ChangeCheck.
// ChangeAndCheck sends and judges; Succeeded reads the result, counting Unchanged because DHCP may
// well give the old address again.
bool Succeeded(ChangeCheck::Result result)
{
    return result == ChangeCheck::Result::Done || result == ChangeCheck::Result::Unchanged;
}

ChangeCheck ChangeAndCheck(DeviceSession& session, const AddressChange& change, const ScanDevice& before, Millis wait)
{
    using Result = ChangeCheck::Result;
    const AddressValue previous = before.address;
    session.SendTo(before,
                   BuildSetAddressRequest(session.localMac(), change.mac, change.mode, change.address, change.mask));
    const bool fixed = change.mode == AddressMode::Fixed;
    const auto accept = [&](const ScanDevice& d) {
        // DHCP has to turn down the old address too, or a rescan answered before the change would
        // pass for success.
        return fixed ? d.address == change.address : d.address != 0 && d.address != previous;
    };
    const auto watch = session.WatchDevice(change.mac, accept, wait);

    ChangeCheck check;
    check.previous = previous;
    if (watch.accepted) {
        check.result = Result::Done;
        check.now = watch.accepted->address;
        return check;
    }
    if (!watch.last) return check;
    check.now = watch.last->address;
    if (fixed) {
        check.result = Result::NotConfirmed;
    } else {
        // A DHCP answer not accepted holds zero or the old address.
        check.result = watch.last->address == 0 ? Result::NoAddress : Result::Unchanged;
    }
    return check;
}

}  // namespace vantor::cli
