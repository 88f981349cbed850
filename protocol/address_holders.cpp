// SPDX-License-Identifier: Apache-2.0
#include "address_holders.h"

#include <algorithm>

namespace vantor {

// HolderOf() returns the first match, so a PC entry goes in before the first Device, or at the end
// when there is none.
void AddressBook::AddPc(AddressValue address, std::string adapter)
{
    if (address == 0) return;
    AddressHolder h;
    h.kind = AddressHolder::Kind::ThisPc;
    h.address = address;
    h.adapter = std::move(adapter);
    // The PC's own are looked at first, whatever order they came in.
    holders_.insert(std::find_if(holders_.begin(), holders_.end(),
                                 [](const AddressHolder& x) { return x.kind == AddressHolder::Kind::Device; }),
                    std::move(h));
}

// Doesn't look for an earlier entry: a MAC added twice is held twice until Move() replaces both.
void AddressBook::AddDevice(const MacAddress& mac, AddressValue address, std::string name)
{
    if (address == 0) return;
    AddressHolder h;
    h.kind = AddressHolder::Kind::Device;
    h.address = address;
    h.mac = mac;
    h.name = std::move(name);
    holders_.push_back(std::move(h));
}

std::optional<AddressHolder> AddressBook::HolderOf(AddressValue address, const MacAddress& mover) const
{
    if (address == 0) return std::nullopt;
    for (const AddressHolder& h : holders_) {
        if (h.address != address) continue;
        // Passes over this entry only; another device at the same address further on still counts.
        if (h.kind == AddressHolder::Kind::Device && h.mac == mover) continue;
        return h;
    }
    return std::nullopt;
}

// Erases every entry of the device, then adds one under the last name found, empty if the MAC was
// unknown. With no address, or 0, the name is lost too.
void AddressBook::Move(const MacAddress& mac, std::optional<AddressValue> address)
{
    std::string name;
    for (auto it = holders_.begin(); it != holders_.end();) {
        if (it->kind == AddressHolder::Kind::Device && it->mac == mac) {
            name = it->name;
            it = holders_.erase(it);
        } else {
            ++it;
        }
    }
    if (address) AddDevice(mac, *address, std::move(name));
}

std::vector<AddressValue> AddressBook::HeldAddresses() const
{
    std::vector<AddressValue> held;
    for (const AddressHolder& h : holders_) held.push_back(h.address);
    std::sort(held.begin(), held.end());
    // unique() drops only equal neighbours, hence the sort: 5, 3, 5 becomes 3, 5, 5, then 3, 5.
    held.erase(std::unique(held.begin(), held.end()), held.end());
    return held;
}

}  // namespace vantor
