// SPDX-License-Identifier: Apache-2.0
#include "device_batch.h"

#include <algorithm>
#include <string_view>

namespace vantor {
namespace {

// As the table keeps them: longer texts than a reply can carry are cut.
constexpr std::size_t MaxTextLength = 255;

std::uint8_t Fit(std::string_view text)
{
    return static_cast<std::uint8_t>(std::min(text.size(), MaxTextLength));
}

// A device's texts are a few dozen bytes in practice.
constexpr std::size_t TextsPerDevice = 64;

}  // namespace

void DeviceBatch::Add(const DeviceView& device)
{
    Record r;
    r.textsAt = static_cast<std::uint32_t>(texts_.size());
    r.address = device.address;
    r.mac = device.mac;
    r.nameLength = Fit(device.name);
    r.firmwareLength = Fit(device.firmwareVersion);
    r.serialLength = Fit(device.serialNumber);
    r.passwordLength = Fit(device.password);
    // Either the device goes in whole or the batch stays as it was.
    const std::size_t textsBefore = texts_.size();
    try {
        for (auto [text, length] : {std::pair{device.name, r.nameLength}, {device.firmwareVersion, r.firmwareLength},
                                    {device.serialNumber, r.serialLength}, {device.password, r.passwordLength}}) {
            texts_.insert(texts_.end(), text.data(), text.data() + length);
        }
        records_.push_back(r);
    } catch (...) {
        texts_.resize(textsBefore);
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
    const char* at = texts_.data() + r.textsAt;
    const auto next = [&at](std::uint8_t length) {
        const std::string_view text(at, length);
        at += length;
        return text;
    };
    DeviceView d{r.mac, r.address, {}, {}, {}, {}};
    d.name = next(r.nameLength);
    d.firmwareVersion = next(r.firmwareLength);
    d.serialNumber = next(r.serialLength);
    d.password = next(r.passwordLength);
    return d;
}

}  // namespace vantor
