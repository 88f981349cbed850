// SPDX-License-Identifier: Apache-2.0
#include "device_batch.h"

#include <utility>

namespace vantor {
namespace {

// A device's texts are a few dozen bytes in practice.
constexpr std::size_t TextsPerDevice = 64;

}  // namespace

void DeviceBatch::Add(const DeviceView& device)
{
    Record r;
    r.textsAt = static_cast<std::uint32_t>(texts_.size());
    r.address = device.address;
    r.mac = device.mac;
    r.lengths = PackedTexts::Of(device);
    // Either the device goes in whole or the batch stays as it was.
    texts_.resize(r.textsAt + r.lengths.size());
    r.lengths.Write(device, texts_.data() + r.textsAt);
    try {
        records_.push_back(r);
    } catch (...) {
        texts_.resize(r.textsAt);
        throw;
    }
}

void DeviceBatch::Clear() noexcept
{
    records_.clear();
    texts_.clear();
}

void DeviceBatch::Reserve(std::size_t devices)
{
    records_.reserve(devices);
    texts_.reserve(devices * TextsPerDevice);
}

void DeviceBatch::Append(DeviceBatch& other)
{
    if (empty()) {
        std::swap(*this, other);
    } else {
        for (const DeviceView d : other) Add(d);
    }
    other.Clear();
}

DeviceView DeviceBatch::operator[](std::size_t i) const
{
    const Record& r = records_[i];
    return r.lengths.Read(r.mac, r.address, texts_.data() + r.textsAt);
}

}  // namespace vantor
