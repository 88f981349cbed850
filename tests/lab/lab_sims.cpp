// SPDX-License-Identifier: Apache-2.0
#include "lab/lab_sims.h"

#include "protocol/types.h"

#include <QFile>
#include <QJsonDocument>

#include <utility>

namespace vantor::lab {

// Builds device configurations, starts an emulator on each, and reads the logs back as JSON
// records that can be filtered by request and MAC. Emulators numbers its files by how many
// emulators it already holds, and sims_ and logs_ grow together, so one number finds both the
// process and its log. The log is read anew at each call, so a later call also sees what was
// written since.
QJsonObject DeviceJson(const QString& mac, const QString& ip, const QString& name, const QJsonObject& more)
{
    QJsonObject d{{"mac", mac},
                  {"ip", ip},
                  {"name", name},
                  {"firmware", "fw-" + name},
                  {"serial", "SN-" + name},
                  {"password", "pw-" + name}};
    // insert replaces the value of a key already there, so a "serial" in `more` wins over "SN-" +
    // name.
    for (auto it = more.begin(); it != more.end(); ++it) d.insert(it.key(), it.value());
    return d;
}

std::vector<QJsonObject> ReadSimLog(const QString& path)
{
    std::vector<QJsonObject> records;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return records;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (!line.trimmed().isEmpty()) records.push_back(QJsonDocument::fromJson(line).object());
    }
    return records;
}

std::vector<QJsonObject> Requests(const std::vector<QJsonObject>& log, const QString& kind,
                                  const QString& destinationMac)
{
    std::vector<QJsonObject> found;
    for (const QJsonObject& record : log) {
        if (record.value("request").toString() != kind) continue;
        if (!destinationMac.isEmpty() &&
            record.value("destinationMac").toString().compare(destinationMac, Qt::CaseInsensitive) != 0) {
            continue;
        }
        found.push_back(record);
    }
    return found;
}

// Members are destroyed in reverse order of declaration: the processes go first, then the folder
// holding their logs.
Emulators::Emulators(LabEnvironment lab) : lab_(std::move(lab)) {}

DeviceProcess* Emulators::Start(std::size_t deviceIndex, const QJsonArray& devices, const QStringList& extra)
{
    if (!dir_.isValid() || deviceIndex >= lab_.devices.size()) return nullptr;
    const QString stem = dir_.filePath(QStringLiteral("sim%1").arg(sims_.size()));
    QFile config(stem + QStringLiteral(".json"));
    if (!config.open(QIODevice::WriteOnly)) return nullptr;
    config.write(QJsonDocument(QJsonObject{{"devices", devices}}).toJson());
    // Closing writes out what is buffered, so the emulator finds the complete configuration.
    config.close();
    const Device& device = lab_.devices[deviceIndex];
    logs_.push_back(stem + QStringLiteral(".log"));
    sims_.push_back(std::make_unique<DeviceProcess>(
        device.netns, QStringLiteral(VANTOR_SIM_PATH),
        QStringList{"--config", config.fileName(), "--interface", device.interfaceName, "--log", logs_.back()} + extra));
    DeviceProcess& sim = *sims_.back();
    // An emulator that fails here keeps its place in both lists, so the next one gets the next
    // number.
    if (!sim.start() || !sim.waitForUdpPort(RequestPort)) return nullptr;
    return &sim;
}

std::vector<QJsonObject> Emulators::Log(std::size_t started) const
{
    return ReadSimLog(logs_.at(started));
}

std::vector<QJsonObject> Emulators::Requests(std::size_t started, const QString& kind,
                                             const QString& destinationMac) const
{
    // Without lab:: the name would find this member and not the free function.
    return lab::Requests(Log(started), kind, destinationMac);
}

}  // namespace vantor::lab
