// SPDX-License-Identifier: Apache-2.0
// Devices that answer with one MAC. A factory-cloned configuration leaves
// two devices with the same MAC; both answer a scan, and everything keyed by
// MAC would see one device that keeps changing. Within one scan, two answers
// with one MAC and a different address or serial number are two devices.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "reply_decoder.h"
#include "types.h"

namespace vantor {

// What tells one answerer from another, and what names it to a person.
struct Answerer {
    MacAddress mac{};
    AddressValue address = 0;
    std::string name;    // raw bytes, as the device sent them
    std::string serial;  // raw bytes, as the device sent them
    std::string firmware;

    // Its texts, as views into this answerer.
    DeviceView view() const;
};

// The MACs of one scan that more than one device answered as. The caller's
// device list keeps each MAC's first answer; only the MACs that clash cost
// anything here. No I/O, no clock: the caller clears it when a new scan
// starts.
class MacClashes {
public:
    // Takes an answer for a MAC the list holds already, as `listed`. True
    // when it is a further device behind the MAC (its second answerer, or
    // its third, ...); an answer that repeats one already heard is false.
    bool Add(const DeviceView& listed, const DeviceView& answer);
    void Clear();

    bool Clashes(const MacAddress& mac) const;
    // Every distinct answerer of a clashing MAC, the listed one first, then
    // in the order they answered; empty for a MAC that does not clash.
    const std::vector<Answerer>& AnswerersOf(const MacAddress& mac) const;
    // The MACs that clash, in the order their clash was first heard.
    const std::vector<MacAddress>& ClashingMacs() const { return clashing_; }

private:
    std::unordered_map<std::uint64_t, std::vector<Answerer>> answerers_;
    std::vector<MacAddress> clashing_;
};

}  // namespace vantor
