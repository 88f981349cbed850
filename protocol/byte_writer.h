// SPDX-License-Identifier: Apache-2.0
// Appending bytes in the orders the devices expect; the mirror of ByteReader.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "types.h"

namespace vantor {

class ByteWriter {
public:
    explicit ByteWriter(std::size_t reserve = 64) { out_.reserve(reserve); }

    ByteWriter& u8(std::uint8_t v)
    {
        out_.push_back(v);
        return *this;
    }
    ByteWriter& u32be(std::uint32_t v)
    {
        for (int shift = 24; shift >= 0; shift -= 8) out_.push_back(static_cast<std::uint8_t>(v >> shift));
        return *this;
    }
    // Device address elements carry the last dotted-quad octet first.
    ByteWriter& u32le(std::uint32_t v)
    {
        for (int shift = 0; shift <= 24; shift += 8) out_.push_back(static_cast<std::uint8_t>(v >> shift));
        return *this;
    }
    ByteWriter& bytes(std::span<const std::uint8_t> b)
    {
        out_.insert(out_.end(), b.begin(), b.end());
        return *this;
    }
    ByteWriter& text(std::string_view s)
    {
        out_.insert(out_.end(), s.begin(), s.end());
        return *this;
    }
    ByteWriter& head(std::uint8_t direction, Opcode op, const MacAddress& source, const MacAddress& destination)
    {
        u8(HeadMarker).u8(direction).u8(static_cast<std::uint8_t>(op));
        return bytes(source).bytes(destination);
    }
    ByteWriter& element(ElementType type, std::span<const std::uint8_t> value)
    {
        // The length byte caps a value at 255 bytes; longer input is cut so the
        // element never claims fewer bytes than it carries.
        auto kept = value.first(std::min<std::size_t>(value.size(), 255));
        u8(static_cast<std::uint8_t>(type)).u8(static_cast<std::uint8_t>(kept.size()));
        return bytes(kept);
    }
    // Addresses and masks travel last octet first, counts and sizes first byte
    // first; both are four-byte elements.
    ByteWriter& elementU32le(ElementType type, std::uint32_t value)
    {
        return u8(static_cast<std::uint8_t>(type)).u8(4).u32le(value);
    }
    ByteWriter& elementU32be(ElementType type, std::uint32_t value)
    {
        return u8(static_cast<std::uint8_t>(type)).u8(4).u32be(value);
    }
    ByteWriter& endElement() { return u8(static_cast<std::uint8_t>(ElementType::End)).u8(1).u8(0); }
    ByteWriter& padTo(std::size_t size)
    {
        if (out_.size() < size) out_.resize(size, 0);
        return *this;
    }

    std::size_t size() const { return out_.size(); }
    Bytes take() { return std::move(out_); }

private:
    Bytes out_;
};

}  // namespace vantor
