// The devices found by the current scan: the rows a list shows and, in step
// with them, the records it does not show.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <unordered_map>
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
// Devices are kept as they were decoded and turned into display texts only
// when asked for, so listing one costs a hash probe and a move.
class DeviceTable {
public:
    enum class AddResult { Added, AlreadyListed, OutOfMemory };
    static constexpr int ColumnCount = 3;

    AddResult AddDevice(ScanDevice device);
    bool IsListed(const QString& macText) const { return RowOfMac(macText).has_value(); }
    void ClearDevices();

    int deviceCount() const { return count_; }
    std::optional<DeviceRow> GetDeviceRow(int row) const;
    std::optional<DeviceRecord> GetDeviceRecord(int row) const;
    // One cell of the list: 0 address, 1 name, 2 MAC text.
    QString Cell(int row, int column) const;
    std::optional<int> RowOfMac(const QString& macText) const;

private:
    const ScanDevice* At(int row) const;

    // Fixed-size chunks: listing never moves the devices already listed,
    // and costs one allocation per chunk rather than per device.
    static constexpr std::size_t ChunkSize = 256;  // small enough to stay off mmap
    std::vector<std::vector<ScanDevice>> chunks_;
    int count_ = 0;
    // Keyed by the MAC's six bytes, which stand one-to-one for its text.
    std::unordered_map<std::uint64_t, int> rowOfMac_;
};

}  // namespace vantor
