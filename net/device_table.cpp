// SPDX-License-Identifier: Apache-2.0
#include "device_table.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "protocol/mac_key.h"

namespace vantor {
namespace {

// Large enough that a chunk holds hundreds of devices' texts, small enough
// that an empty scan costs nothing worth mentioning.
constexpr std::size_t TextChunkSize = 64 * 1024;

}  // namespace

DeviceTable::DeviceTable() = default;
DeviceTable::~DeviceTable() = default;

// Hands out the next bytes of the last chunk. With 65500 bytes used, a request for 40 would reach
// 65540, past 65536, so a new chunk starts and the 36 left over stay unused. A request must fit
// one chunk. When textChunks_ grows only its pointers move, so the addresses kept in records stay
// good.
char* DeviceTable::TextRoom(std::size_t size)
{
    if (textChunks_.empty() || lastChunkUsed_ + size > TextChunkSize) {
        textChunks_.push_back(std::make_unique_for_overwrite<char[]>(TextChunkSize));
        lastChunkUsed_ = 0;
    }
    char* room = textChunks_.back().get() + lastChunkUsed_;
    lastChunkUsed_ += size;
    return room;
}

DeviceTable::AddResult DeviceTable::AddDevice(const DeviceView& device)
{
    const std::uint64_t key = MacKey(device.mac);
    // The first answer wins: a repeat changes neither the stored texts nor the arrival interface.
    if (rowOfMac_.contains(key)) return AddResult::AlreadyListed;

    Record r;
    r.address = device.address;
    r.mac = device.mac;
    r.arrivalInterface = device.arrivalInterface;
    r.lengths = PackedTexts::Of(device);
    // Taken before TextRoom can add a chunk or move the offset, so the outer handler can put both
    // back.
    const std::size_t chunkCount = textChunks_.size();
    const std::size_t chunkUsed = lastChunkUsed_;
    try {
        char* room = TextRoom(r.lengths.size());
        r.texts = room;
        r.lengths.Write(device, room);
        // The count before the append is the row the record is about to take.
        rowOfMac_.insert(key, deviceCount());
        try {
            records_.push_back(r);
        } catch (const std::bad_alloc&) {
            // Otherwise the MAC would point at a row that was never stored.
            rowOfMac_.remove(key);
            throw;
        }
    } catch (const std::bad_alloc&) {
        // A device is either listed whole or not at all.
        textChunks_.resize(chunkCount);
        lastChunkUsed_ = chunkUsed;
        return AddResult::OutOfMemory;
    }
    return AddResult::Added;
}

void DeviceTable::ClearDevices()
{
    records_.clear();
    // The records point into these chunks, so both are emptied together.
    textChunks_.clear();
    lastChunkUsed_ = 0;
    rowOfMac_.clear();
}

std::optional<DeviceView> DeviceTable::Device(int row) const
{
    if (row < 0 || row >= deviceCount()) return std::nullopt;
    const Record& r = records_[static_cast<std::size_t>(row)];
    return r.lengths.Read(r.mac, r.address, r.arrivalInterface, r.texts);
}

std::optional<int> DeviceTable::RowOfMac(const MacAddress& mac) const
{
    const auto it = rowOfMac_.constFind(MacKey(mac));
    if (it == rowOfMac_.cend()) return std::nullopt;
    return *it;
}

}  // namespace vantor
