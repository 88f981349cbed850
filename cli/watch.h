// SPDX-License-Identifier: Apache-2.0
// What vantor-cli watch remembers of the devices between scans, and the
// events that follow (the command itself: cli/watch_command.h).
#pragma once

#include <QHash>
#include <optional>
#include <vector>

#include "cli/commands.h"
#include "cli/device_session.h"
#include "cli/output_format.h"

namespace vantor::cli {

// A device that did not answer this many scans in a row is gone.
inline constexpr int MissesUntilGone = 3;

// What watch remembers of each device between scans, and the events that
// follow from each answer and each scan's end. No I/O, no clock.
class WatchTracker {
public:
    // A device's first answer in the current scan: appeared, changed (with
    // the fields that differ from its last answer) or nothing new.
    std::optional<WatchEvent> Seen(const DeviceListing& device);
    // The current scan is over: the devices that have now missed
    // MissesUntilGone scans in a row, in the order they first appeared.
    // They are forgotten, so a device that comes back appears again.
    std::vector<WatchEvent> EndScan();
    // Several devices answered as one MAC in the current scan: one clash
    // event the first time, none while the clash stands, and no changed for
    // that MAC either (its answers take turns). The clash clears after
    // MissesUntilGone scans in a row without it.
    std::optional<WatchEvent> Clashed(const std::vector<DeviceListing>& answers);

private:
    struct Clash {
        int quiet = 0;  // scans in a row without the clash
        bool heardThisScan = false;
    };
    QHash<QString, Clash> clashes_;  // by MAC text

    struct Known {
        DeviceListing device;
        quint64 order = 0;
        int missed = 0;
        bool seenThisScan = false;
    };
    QHash<QString, Known> known_;  // by MAC text
    quint64 next_ = 0;
};

}  // namespace vantor::cli
