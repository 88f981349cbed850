// SPDX-License-Identifier: Apache-2.0
#include "device_batch.h"

#include <algorithm>
#include <utility>

namespace vantor {
namespace {

// A device's texts are a few dozen bytes in practice.
constexpr std::size_t TextsPerDevice = 64;

}  // namespace

void DeviceBatch::Add(const DeviceView& device)
{
    Record r;
    r.textsAt = static_cast<std::uint32_t>(textsUsed_);
    r.address = device.address;
    r.mac = device.mac;
    r.arrivalInterface = device.arrivalInterface;
    r.lengths = PackedTexts::Of(device);
    const std::size_t used = textsUsed_ + r.lengths.size();
    if (used > texts_.size()) texts_.resize(std::max(used, 2 * texts_.size()));
    // The texts land in room no one reads yet: if the record cannot be
    // stored, the batch stays as it was.
    records_.push_back(r);
    r.lengths.Write(device, texts_.data() + r.textsAt);
    textsUsed_ = used;
}

void DeviceBatch::Clear() noexcept
{
    records_.clear();
    textsUsed_ = 0;
}

void DeviceBatch::Reserve(std::size_t devices)
{
    records_.reserve(devices);
    if (texts_.size() < devices * TextsPerDevice) texts_.resize(devices * TextsPerDevice);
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
    return r.lengths.Read(r.mac, r.address, r.arrivalInterface, texts_.data() + r.textsAt);
}

}  // namespace vantor
