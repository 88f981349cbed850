// SPDX-License-Identifier: Apache-2.0
// Who already holds an address, as far as this PC can tell: its own adapters,
// and the devices that answered a scan. A new address equal to one of them
// takes the PC's own address away or makes two devices answer at one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "types.h"

namespace vantor {

struct AddressHolder {
    enum class Kind { ThisPc, Device };
    Kind kind = Kind::Device;
    AddressValue address = 0;
    std::string adapter;  // ThisPc: the adapter's name, as a person knows it
    MacAddress mac{};     // Device
    std::string name;     // Device: raw bytes, as the device sent them
};

class AddressBook {
public:
    void AddPc(AddressValue address, std::string adapter);
    void AddDevice(const MacAddress& mac, AddressValue address, std::string name);

    // Who holds `address`, the device `mover` itself left out (giving a
    // device the address it has is no clash); the PC before any device.
    // 0.0.0.0 is held by nobody.
    std::optional<AddressHolder> HolderOf(AddressValue address, const MacAddress& mover) const;

    // The device `mac` now answers at `address`; none when where it went is
    // not known (it asked a DHCP server, or did not answer again).
    void Move(const MacAddress& mac, std::optional<AddressValue> address);

    // Every address held by the PC or a device, each once, in no order.
    std::vector<AddressValue> HeldAddresses() const;

private:
    std::vector<AddressHolder> holders_;
};

}  // namespace vantor
