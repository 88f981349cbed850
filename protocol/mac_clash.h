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
};

// The answers of one scan, MAC by MAC. No I/O, no clock: the caller clears
// it when a new scan starts.
class MacClashes {
public:
    // Takes one answer. True when it is a further device behind a MAC (the
    // MAC's second answerer, or its third, ...); an answer that repeats one
    // already heard is false.
    bool Add(const DeviceView& answer);
    void Clear();

    bool Clashes(const MacAddress& mac) const;
    // Every distinct answerer of a MAC, in the order they first answered;
    // empty for a MAC that did not answer.
    const std::vector<Answerer>& AnswerersOf(const MacAddress& mac) const;
    // The MACs that clash, in the order their clash was first heard.
    const std::vector<MacAddress>& ClashingMacs() const { return clashing_; }

private:
    std::unordered_map<std::uint64_t, std::vector<Answerer>> answerers_;
    std::vector<MacAddress> clashing_;
};

}  // namespace vantor
