// SPDX-License-Identifier: Apache-2.0
// The devices found by the current scan, in the order they first answered,
// each once. The front end's list and the CLI both keep theirs here.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <QHash>
#include <vector>

#include "net/packed_device.h"
#include "protocol/reply_decoder.h"

namespace vantor {

// Lives on one thread (the front end's); the listener hands devices over by
// value. Rows are only appended, so a row stays the same device until the
// table is cleared. A device costs a small fixed record, its texts packed
// end to end, and one hash entry for the duplicate test.
class DeviceTable {
public:
    enum class AddResult { Added, AlreadyListed, OutOfMemory };

    DeviceTable();
    ~DeviceTable();
    DeviceTable(const DeviceTable&) = delete;
    DeviceTable& operator=(const DeviceTable&) = delete;

    AddResult AddDevice(const DeviceView& device);
    AddResult AddDevice(const ScanDevice& device) { return AddDevice(ViewOf(device)); }
    void ClearDevices();

    int deviceCount() const { return static_cast<int>(records_.size()); }
    std::optional<DeviceView> Device(int row) const;
    std::optional<int> RowOfMac(const MacAddress& mac) const;
    bool IsListed(const MacAddress& mac) const { return RowOfMac(mac).has_value(); }

private:
    struct Record {
        const char* texts = nullptr;  // name, firmware, serial and password, end to end
        AddressValue address = 0;
        MacAddress mac{};
        PackedTexts lengths;
        int arrivalInterface = 0;  // the adapter its first answer came through
    };
    // Room for `size` bytes of texts that never move once written.
    char* TextRoom(std::size_t size);

    std::deque<Record> records_;
    std::vector<std::unique_ptr<char[]>> textChunks_;
    std::size_t lastChunkUsed_ = 0;
    QHash<quint64, int> rowOfMac_;
};

}  // namespace vantor
