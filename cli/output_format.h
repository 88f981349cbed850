// SPDX-License-Identifier: Apache-2.0
// What vantor-cli prints on standard output, in its three formats. Nothing
// here can see a password: the types below have no room for one.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "cli/command_line.h"
#include "protocol/reply_decoder.h"

namespace vantor::cli {

// A found device as it may be shown.
struct DeviceListing {
    QString ip;
    QString name;
    QString mac;
    QString firmware;
    QString serial;
};
DeviceListing ListingOf(const ScanDevice& device);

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

// Each returns whole lines, the last one ended.
QString FormatDevices(const std::vector<DeviceListing>& devices, Format format);
QString FormatVersion(const DeviceListing& device, Format format);
QString FormatPing(const PingOutcome& ping, Format format);
QString FormatLink(const LinkOutcome& link, Format format);
QString FormatSetIp(const SetIpOutcome& outcome, Format format);

// Lines broken at "\r\n", "\r" or "\n".
QStringList Lines(const QString& text);
// For a terminal: control characters become \xHH, so a device cannot move
// the cursor or change colours.
QString Printable(const QString& text);
QString JsonString(const QString& text);
QString CsvField(const QString& text);

}  // namespace vantor::cli
