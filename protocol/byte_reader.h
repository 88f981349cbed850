// Bounds-checked reading of bytes that came from the network.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace vantor {

// Every getter goes through take(), the one place that checks a length, so no
// read can run past the bytes that were actually received.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : rest_(bytes) {}

    std::size_t remaining() const { return rest_.size(); }

    std::optional<std::uint8_t> u8()
    {
        auto b = take(1);
        if (!b) return std::nullopt;
        return (*b)[0];
    }

    std::optional<std::uint32_t> u32be()
    {
        auto b = take(4);
        if (!b) return std::nullopt;
        return (std::uint32_t{(*b)[0]} << 24) | (std::uint32_t{(*b)[1]} << 16) |
               (std::uint32_t{(*b)[2]} << 8) | std::uint32_t{(*b)[3]};
    }

    std::optional<std::span<const std::uint8_t>> bytes(std::size_t n) { return take(n); }

    bool skip(std::size_t n) { return take(n).has_value(); }

    // A text that ends with a NUL; the NUL is consumed but not returned.
    std::optional<std::span<const std::uint8_t>> nulTerminated()
    {
        for (std::size_t i = 0; i < rest_.size(); ++i) {
            if (rest_[i] == 0) {
                auto text = take(i);
                take(1);
                return text;
            }
        }
        return std::nullopt;
    }

private:
    std::optional<std::span<const std::uint8_t>> take(std::size_t n)
    {
        if (n > rest_.size()) return std::nullopt;
        auto head = rest_.first(n);
        rest_ = rest_.subspan(n);
        return head;
    }

    std::span<const std::uint8_t> rest_;
};

}  // namespace vantor
