// SPDX-License-Identifier: Apache-2.0
// Bounds-checked reading of bytes that came from the network.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace vantor {

// Every getter goes through take(), the one place that checks a length, so no
// read can run past the bytes that were actually received. A getter that fails
// leaves the reader where the failing field began, except lengthPrefixed(),
// which has consumed its length byte; a decoder gives up at the first failure
// either way.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : rest_(bytes) {}

    std::size_t remaining() const { return rest_.size(); }

    std::optional<std::uint8_t> u8()
    {
        const auto b = take(1);
        if (!b) return std::nullopt;
        return (*b)[0];
    }

    std::optional<std::uint32_t> u32be()
    {
        const auto b = take(4);
        if (!b) return std::nullopt;
        return (std::uint32_t{(*b)[0]} << 24) | (std::uint32_t{(*b)[1]} << 16) | (std::uint32_t{(*b)[2]} << 8) |
               std::uint32_t{(*b)[3]};
    }

    std::optional<std::uint32_t> u32le()
    {
        const auto b = take(4);
        if (!b) return std::nullopt;
        return std::uint32_t{(*b)[0]} | (std::uint32_t{(*b)[1]} << 8) | (std::uint32_t{(*b)[2]} << 16) |
               (std::uint32_t{(*b)[3]} << 24);
    }

    // N bytes by value: a MAC address, a raw address element.
    template <std::size_t N>
    std::optional<std::array<std::uint8_t, N>> array()
    {
        const auto b = take(N);
        if (!b) return std::nullopt;
        std::array<std::uint8_t, N> out;
        std::copy_n(b->begin(), N, out.begin());
        return out;
    }

    std::optional<std::span<const std::uint8_t>> bytes(std::size_t n) { return take(n); }

    // A length byte, then that many bytes.
    std::optional<std::span<const std::uint8_t>> lengthPrefixed()
    {
        const auto length = u8();
        if (!length) return std::nullopt;
        return take(*length);
    }

    bool skip(std::size_t n) { return take(n).has_value(); }

    // A text that ends with a NUL; the NUL is consumed but not returned.
    std::optional<std::span<const std::uint8_t>> nulTerminated()
    {
        const auto nul = std::find(rest_.begin(), rest_.end(), std::uint8_t{0});
        const auto length = static_cast<std::size_t>(nul - rest_.begin());
        const auto withNul = take(length + 1);  // fails when no NUL arrived
        if (!withNul) return std::nullopt;
        return withNul->first(length);
    }

private:
    std::optional<std::span<const std::uint8_t>> take(std::size_t n)
    {
        if (n > rest_.size()) return std::nullopt;
        const auto head = rest_.first(n);
        rest_ = rest_.subspan(n);
        return head;
    }

    std::span<const std::uint8_t> rest_;
};

}  // namespace vantor
