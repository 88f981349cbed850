#include "device_table.h"

#include <new>

namespace vantor {
namespace {

QString Latin1(const std::string& s)
{
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

DeviceTable::AddResult DeviceTable::AddDevice(const ScanDevice& device)
{
    const QString mac = Latin1(device.macText);
    if (rowOfMac_.contains(mac)) return AddResult::AlreadyListed;
    try {
        // Names are shown as UTF-8 with invalid bytes replaced; the other
        // texts are kept byte for byte as the device sent them.
        DeviceRow row{Latin1(device.addressText),
                      QString::fromUtf8(device.name.data(), static_cast<qsizetype>(device.name.size())), mac};
        DeviceRecord record{QString::fromUtf8(device.firmwareVersion.data(),
                                              static_cast<qsizetype>(device.firmwareVersion.size())),
                            QString::fromUtf8(device.serialNumber.data(),
                                              static_cast<qsizetype>(device.serialNumber.size())),
                            QString::fromUtf8(device.password.data(), static_cast<qsizetype>(device.password.size()))};
        rows_.reserve(rows_.size() + 1);
        records_.reserve(records_.size() + 1);
        rowOfMac_.insert(mac, static_cast<int>(rows_.size()));
        rows_.push_back(std::move(row));
        records_.push_back(std::move(record));
    } catch (const std::bad_alloc&) {
        // Keep the halves in step: a device is either listed whole or not at all.
        rowOfMac_.remove(mac);
        rows_.resize(records_.size());
        return AddResult::OutOfMemory;
    }
    return AddResult::Added;
}

void DeviceTable::ClearDevices()
{
    rows_.clear();
    records_.clear();
    rowOfMac_.clear();
}

const DeviceRow* DeviceTable::GetDeviceRow(int row) const
{
    if (row < 0 || row >= deviceCount()) return nullptr;
    return &rows_[static_cast<std::size_t>(row)];
}

const DeviceRecord* DeviceTable::GetDeviceRecord(int row) const
{
    if (row < 0 || row >= deviceCount()) return nullptr;
    return &records_[static_cast<std::size_t>(row)];
}

std::optional<int> DeviceTable::RowOfMac(const QString& macText) const
{
    const auto it = rowOfMac_.constFind(macText);
    if (it == rowOfMac_.constEnd()) return std::nullopt;
    return *it;
}

}  // namespace vantor
