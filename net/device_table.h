// The devices found by the current scan: the rows a list shows and, in step
// with them, the records it does not show.
#pragma once

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "protocol/reply_decoder.h"

namespace vantor {

struct DeviceRecord {
    QString firmwareVersion;
    QString serialNumber;
    QString password;  // what the device reports of itself; never shown
};

struct DeviceRow {
    QString addressText;  // column 0
    QString name;         // column 1
    QString macText;      // column 2, the device's identity
};

// Lives on one thread (the front end's); the listener hands devices over by
// value. Rows are only appended, so row i and record i stay the same device.
class DeviceTable {
public:
    enum class AddResult { Added, AlreadyListed, OutOfMemory };

    AddResult AddDevice(const ScanDevice& device);
    bool IsListed(const QString& macText) const { return rowOfMac_.contains(macText); }
    void ClearDevices();

    int deviceCount() const { return static_cast<int>(rows_.size()); }
    const DeviceRow* GetDeviceRow(int row) const;
    const DeviceRecord* GetDeviceRecord(int row) const;
    std::optional<int> RowOfMac(const QString& macText) const;

private:
    std::vector<DeviceRow> rows_;
    std::vector<DeviceRecord> records_;
    QHash<QString, int> rowOfMac_;
};

}  // namespace vantor
