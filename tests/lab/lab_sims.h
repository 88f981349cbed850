// SPDX-License-Identifier: Apache-2.0
// Emulated devices in the lab: vantor-sim started in a device namespace with
// a fleet, and what it logged of the requests that reached it.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <memory>
#include <vector>

#include "lab/lab_env.h"

namespace vantor::lab {

// One device of an emulator's configuration. Firmware, serial number and
// password are made from the name ("fw-", "SN-", "pw-" in front) unless
// `more` gives them; `more` adds or replaces any field.
QJsonObject DeviceJson(const QString& mac, const QString& ip, const QString& name, const QJsonObject& more = {});

// The emulator's log: one record per request it took, in the order it took
// them, each as the JSON object it wrote. A line that does not parse is a
// record with no fields, so a count still sees it.
std::vector<QJsonObject> ReadSimLog(const QString& path);

// The records of one kind of request ("scan", "ping", "link-test",
// "set-address"...), and when `destinationMac` is given only those sent to
// that MAC, in any case.
std::vector<QJsonObject> Requests(const std::vector<QJsonObject>& log, const QString& kind,
                                  const QString& destinationMac = {});

// Emulators started for one test or one suite, each stopped when this ends.
// Their configurations and logs live in a folder of their own.
class Emulators {
public:
    explicit Emulators(LabEnvironment lab);
    Emulators(const Emulators&) = delete;
    Emulators& operator=(const Emulators&) = delete;

    // vantor-sim in the namespace of lab device `deviceIndex`, playing
    // `devices`, with `extra` arguments; once it returns, a request sent to
    // it is not lost. Null when it did not start or bind its port.
    DeviceProcess* Start(std::size_t deviceIndex, const QJsonArray& devices, const QStringList& extra = {});

    // The log of the `started`-th emulator Start gave (0 first), and its
    // requests of one kind as Requests selects them.
    std::vector<QJsonObject> Log(std::size_t started = 0) const;
    std::vector<QJsonObject> Requests(std::size_t started, const QString& kind,
                                      const QString& destinationMac = {}) const;

    // A folder for the test's own files, removed with this.
    QString FilePath(const QString& name) const { return dir_.filePath(name); }
    std::size_t count() const { return sims_.size(); }

private:
    LabEnvironment lab_;
    QTemporaryDir dir_;
    std::vector<std::unique_ptr<DeviceProcess>> sims_;
    std::vector<QString> logs_;
};

}  // namespace vantor::lab
