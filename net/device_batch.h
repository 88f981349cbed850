// SPDX-License-Identifier: Apache-2.0
// Devices on their way from the listener thread to a table, a batch at a
// time. A device is a small fixed record, its texts packed end to end in one
// buffer: a burst costs no allocation per device, and a batch emptied by its
// reader is filled again in the storage it already has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "net/packed_device.h"
#include "protocol/reply_decoder.h"

namespace vantor {

class DeviceBatch {
public:
    // Copies the device and its texts; the view may go right after.
    void Add(const DeviceView& device);
    // Empties the batch and keeps its storage.
    void Clear() noexcept;
    void Reserve(std::size_t devices);
    // Moves the other batch's devices to the end of this one and empties it.
    void Append(DeviceBatch& other);

    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    std::size_t capacity() const { return records_.capacity(); }
    // Valid until the batch is changed.
    DeviceView operator[](std::size_t i) const;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = DeviceView;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = DeviceView;
        const_iterator() = default;
        const_iterator(const DeviceBatch* batch, std::size_t at) : batch_(batch), at_(at) {}
        DeviceView operator*() const { return (*batch_)[at_]; }
        const_iterator& operator++()
        {
            ++at_;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++at_;
            return before;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        const DeviceBatch* batch_ = nullptr;
        std::size_t at_ = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    struct Record {
        std::uint32_t textsAt = 0;  // where its texts start in texts_
        AddressValue address = 0;
        MacAddress mac{};
        PackedTexts lengths;
        int arrivalInterface = 0;
    };
    std::vector<Record> records_;
    // Grown ahead and never shrunk; textsUsed_ says how much holds texts.
    // Growing by the device would zero each device's bytes before its copy.
    std::vector<char> texts_;
    std::size_t textsUsed_ = 0;
};

}  // namespace vantor
