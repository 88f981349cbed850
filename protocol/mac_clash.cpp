// SPDX-License-Identifier: Apache-2.0
#include "mac_clash.h"

#include <algorithm>

#include "mac_key.h"

namespace vantor {

// The views hold only while this answerer stays alive and in place: a later Add for the same MAC
// can grow the vector and move it.
DeviceView Answerer::view() const
{
    DeviceView v;
    v.mac = mac;
    v.address = address;
    v.name = name;
    v.serialNumber = serial;
    v.firmwareVersion = firmware;
    return v;
}

namespace {

Answerer AnswererOf(const DeviceView& v)
{
    return {v.mac, v.address, std::string(v.name), std::string(v.serialNumber), std::string(v.firmwareVersion)};
}

// A renamed device is still the same device: the name does not count.
bool SameDevice(AddressValue address, std::string_view serial, const DeviceView& answer)
{
    return address == answer.address && serial == answer.serialNumber;
}

}  // namespace

// With A listed, answer B stores A and B and returns true; B again returns false, and a third
// device C returns true. Both views must carry the same MAC, since only the answer's is used as
// the key.
bool MacClashes::Add(const DeviceView& listed, const DeviceView& answer)
{
    if (SameDevice(listed.address, listed.serialNumber, answer)) return false;
    // Looked up only after the repeat test, because operator[] creates the entry and Clashes takes
    // any filled entry for a clash.
    auto& known = answerers_[MacKey(answer.mac)];
    if (known.empty()) {
        known.push_back(AnswererOf(listed));
        clashing_.push_back(answer.mac);
    }
    const bool heard = std::any_of(known.begin(), known.end(),
                                   [&](const Answerer& a) { return SameDevice(a.address, a.serial, answer); });
    if (heard) return false;
    known.push_back(AnswererOf(answer));
    return true;
}

// Both go together: Add lists a MAC as clashing only when its entry is empty.
void MacClashes::Clear()
{
    answerers_.clear();
    clashing_.clear();
}

bool MacClashes::Clashes(const MacAddress& mac) const
{
    return !AnswerersOf(mac).empty();
}

const std::vector<Answerer>& MacClashes::AnswerersOf(const MacAddress& mac) const
{
    // Static, so the returned reference outlives the call.
    static const std::vector<Answerer> none;
    const auto it = answerers_.find(MacKey(mac));
    return it == answerers_.end() ? none : it->second;
}

}  // namespace vantor
