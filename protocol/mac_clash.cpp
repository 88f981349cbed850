// SPDX-License-Identifier: Apache-2.0
#include "mac_clash.h"

#include <algorithm>

#include "mac_key.h"

namespace vantor {

bool MacClashes::Add(const DeviceView& answer)
{
    auto& known = answerers_[MacKey(answer.mac)];
    // A renamed device is still the same device: the name does not count.
    const bool heard = std::any_of(known.begin(), known.end(), [&](const Answerer& a) {
        return a.address == answer.address && a.serial == answer.serialNumber;
    });
    if (heard) return false;
    known.push_back({answer.mac, answer.address, std::string(answer.name), std::string(answer.serialNumber)});
    if (known.size() == 1) return false;
    if (known.size() == 2) clashing_.push_back(answer.mac);
    return true;
}

void MacClashes::Clear()
{
    answerers_.clear();
    clashing_.clear();
}

bool MacClashes::Clashes(const MacAddress& mac) const
{
    return AnswerersOf(mac).size() > 1;
}

const std::vector<Answerer>& MacClashes::AnswerersOf(const MacAddress& mac) const
{
    static const std::vector<Answerer> none;
    const auto it = answerers_.find(MacKey(mac));
    return it == answerers_.end() ? none : it->second;
}

}  // namespace vantor
