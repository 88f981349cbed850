// SPDX-License-Identifier: Apache-2.0
#include "watch.h"

#include <QHash>
#include <algorithm>

namespace vantor::cli {

// Compares each answer with what earlier scans left in known_ and clashes_, and returns an event
// where something is new. Seen and Clashed mark their entries as heard during a scan; EndScan then
// counts a miss for each unmarked entry and takes the marks off. It must run once after each scan,
// or silent devices would never be counted out.
std::optional<WatchEvent> WatchTracker::Seen(const DeviceListing& device)
{
    auto it = known_.find(device.mac);
    if (it == known_.end()) {
        known_.insert(device.mac, Known{device, next_++, 0, true});
        return WatchEvent{WatchEvent::Kind::Appeared, device, {}, 0, {}};
    }
    Known& k = it.value();
    k.missed = 0;
    k.seenThisScan = true;
    WatchEvent event{WatchEvent::Kind::Changed, device, {}, 0, {}};
    const std::pair<const char*, QString DeviceListing::*> fields[] = {{"ip", &DeviceListing::ip},
                                                                        {"name", &DeviceListing::name},
                                                                        {"firmware", &DeviceListing::firmware},
                                                                        {"serial", &DeviceListing::serial}};
    for (const auto& [key, member] : fields) {
        if (k.device.*member != device.*member) {
            event.changes.push_back({QLatin1String(key), k.device.*member, device.*member});
        }
    }
    // Stored even when a clash holds the event back, so the next comparison is with the latest
    // answer.
    k.device = device;
    if (event.changes.empty() || clashes_.contains(device.mac)) return std::nullopt;
    return event;
}

std::optional<WatchEvent> WatchTracker::Clashed(const std::vector<DeviceListing>& answers)
{
    if (answers.empty()) return std::nullopt;
    const QString& mac = answers.front().mac;
    // Asked before operator[], which adds the entry when there is none.
    const bool known = clashes_.contains(mac);
    Clash& c = clashes_[mac];
    c.quiet = 0;
    c.heardThisScan = true;
    if (known) return std::nullopt;
    WatchEvent event{WatchEvent::Kind::Clash, answers.front(), {}, 0, answers};
    return event;
}

std::vector<WatchEvent> WatchTracker::EndScan()
{
    for (auto it = clashes_.begin(); it != clashes_.end();) {
        if (!std::exchange(it->heardThisScan, false) && ++it->quiet >= MissesUntilGone) {
            it = clashes_.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<std::pair<quint64, WatchEvent>> gone;
    for (auto it = known_.begin(); it != known_.end();) {
        Known& k = it.value();
        // The exchange reads the mark and clears it for the next scan; a miss is counted only if
        // it was unset. A device heard in scan 1 and silent in 2, 3 and 4 is gone at the end of
        // scan 4.
        if (!std::exchange(k.seenThisScan, false) && ++k.missed >= MissesUntilGone) {
            gone.push_back({k.order, WatchEvent{WatchEvent::Kind::Gone, k.device, {}, k.missed, {}}});
            it = known_.erase(it);
        } else {
            ++it;
        }
    }
    // QHash keeps no order of its own, so the numbers given at first sight restore it.
    std::sort(gone.begin(), gone.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<WatchEvent> events;
    for (auto& [order, event] : gone) events.push_back(std::move(event));
    return events;
}

}  // namespace vantor::cli
