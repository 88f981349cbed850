#include "device_table.h"

#include <new>

#include "protocol/address_rules.h"

namespace vantor {
namespace {

std::uint64_t Key(const MacAddress& mac)
{
    std::uint64_t key = 0;
    for (std::uint8_t b : mac) key = (key << 8) | b;
    return key;
}

QString Latin1(const std::string& s)
{
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// Names and texts are shown as UTF-8 with invalid bytes replaced.
QString Utf8(const std::string& s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

DeviceTable::AddResult DeviceTable::AddDevice(ScanDevice device)
{
    const std::uint64_t key = Key(device.mac);
    if (rowOfMac_.contains(key)) return AddResult::AlreadyListed;
    try {
        if (chunks_.empty() || chunks_.back().size() == ChunkSize) {
            chunks_.emplace_back();
            chunks_.back().reserve(ChunkSize);
        }
        rowOfMac_.emplace(key, count_);
        chunks_.back().push_back(std::move(device));
    } catch (const std::bad_alloc&) {
        // A device is either listed whole or not at all.
        rowOfMac_.erase(key);
        if (!chunks_.empty() && chunks_.back().empty()) chunks_.pop_back();
        return AddResult::OutOfMemory;
    }
    ++count_;
    return AddResult::Added;
}

void DeviceTable::ClearDevices()
{
    chunks_.clear();
    rowOfMac_.clear();
    count_ = 0;
}

const ScanDevice* DeviceTable::At(int row) const
{
    if (row < 0 || row >= deviceCount()) return nullptr;
    const auto i = static_cast<std::size_t>(row);
    return &chunks_[i / ChunkSize][i % ChunkSize];
}

std::optional<DeviceRow> DeviceTable::GetDeviceRow(int row) const
{
    const ScanDevice* d = At(row);
    if (!d) return std::nullopt;
    return DeviceRow{Latin1(d->addressText), Utf8(d->name), Latin1(d->macText)};
}

std::optional<DeviceRecord> DeviceTable::GetDeviceRecord(int row) const
{
    const ScanDevice* d = At(row);
    if (!d) return std::nullopt;
    return DeviceRecord{Utf8(d->firmwareVersion), Utf8(d->serialNumber), Utf8(d->password)};
}

QString DeviceTable::Cell(int row, int column) const
{
    const ScanDevice* d = At(row);
    if (!d) return {};
    switch (column) {
    case 0:
        return Latin1(d->addressText);
    case 1:
        return Utf8(d->name);
    case 2:
        return Latin1(d->macText);
    default:
        return {};
    }
}

std::optional<int> DeviceTable::RowOfMac(const QString& macText) const
{
    // Only the exact text the table shows names a row.
    if (macText.size() != 17) return std::nullopt;
    const std::string text = macText.toStdString();
    const auto mac = ParseMacStrict(text);
    if (!mac || FormatMacText(*mac) != text) return std::nullopt;
    const auto it = rowOfMac_.find(Key(*mac));
    if (it == rowOfMac_.end()) return std::nullopt;
    return it->second;
}

}  // namespace vantor
