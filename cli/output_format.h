// SPDX-License-Identifier: Apache-2.0
// What vantor-cli prints on standard output, in its formats. The texts are
// escaped and guarded in one place (report/text_escape.h), shared with the
// window. Nothing here can see a password: the types below have no room for
// one.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

#include "cli/command_line.h"
#include "protocol/reply_decoder.h"
#include "report/device_list.h"
#include "report/text_escape.h"

namespace vantor::cli {

using report::CsvField;
using report::DeviceListing;
using report::JsonString;
using report::Lines;
using report::ListingOf;
using report::Printable;

struct PingOutcome {
    QString mac;
    QString target;
    std::uint32_t count = 0;
    std::uint32_t size = 0;
    QString status;
};

struct LinkOutcome {
    QString mac;
    QString status;
    bool ready = false;
    QString report;  // lines joined by "\n"
};

struct SetIpOutcome {
    QString mac;
    AddressMode mode = AddressMode::Dhcp;
    QString address;   // what the device reports now
    QString previous;  // what it reported before the change
};

// What watch tells of one device.
struct WatchEvent {
    enum class Kind { Appeared, Changed, Gone, Clash };
    struct Change {
        QString field;  // a device listing's key: ip, name, firmware or serial
        QString from;
        QString to;
    };
    Kind kind = Kind::Appeared;
    DeviceListing device;         // as it answered last
    std::vector<Change> changes;  // Changed only
    int missed = 0;               // Gone only: the scans in a row it did not answer
    std::vector<DeviceListing> answers;  // Clash only: every device that answered as the MAC
};

// Each returns whole lines, the last one ended.
QString FormatDevices(const std::vector<DeviceListing>& devices, Format format);
QString FormatVersion(const DeviceListing& device, Format format);
QString FormatPing(const PingOutcome& ping, Format format);
QString FormatLink(const LinkOutcome& link, Format format);
QString FormatSetIp(const SetIpOutcome& outcome, Format format);
// One line: JSON Lines, or a readable line for the table format.
QString FormatWatchEvent(const WatchEvent& event, const QDateTime& when, Format format);

}  // namespace vantor::cli
