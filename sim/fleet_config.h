// SPDX-License-Identifier: Apache-2.0
// Reading a fleet of devices from a JSON file, with errors that say exactly
// which device and which field are wrong.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "sim_device.h"

namespace vantor::sim {

struct ConfigError {
    QString file;
    std::optional<qsizetype> deviceIndex;  // absent: the file as a whole
    QString macText;                       // empty when the device's mac is missing or bad
    QString field;                         // empty when no single field is to blame
    QString problem;

    // "fleet.json: devices[2] (02:00:5E:00:00:03): field \"ip\": ..."
    QString Text() const;
};

using FleetConfig = std::variant<std::vector<SimDevice>, ConfigError>;

// `fileName` is only used to name the file in errors.
FleetConfig ParseFleetConfig(const QByteArray& json, const QString& fileName);
FleetConfig LoadFleetConfig(const QString& path);

// A reply longer than this is cut by the PC before it is read, so a device
// whose replies would not fit is refused rather than silently unreadable.
inline constexpr std::size_t MaxReplySize = ReceiveBufferSize;

}  // namespace vantor::sim
