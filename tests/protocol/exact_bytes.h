// SPDX-License-Identifier: Apache-2.0
// A heap copy of exactly the given bytes, so AddressSanitizer flags any read
// one byte past what a decoder was handed.
#pragma once

#include <cstring>
#include <memory>

#include "protocol/types.h"

namespace vantor::testing {

class ExactBytes {
public:
    explicit ExactBytes(ByteView bytes) : size_(bytes.size()), data_(new std::uint8_t[bytes.size() ? bytes.size() : 1])
    {
        if (size_) std::memcpy(data_.get(), bytes.data(), size_);
    }
    ByteView view() const { return {data_.get(), size_}; }

private:
    std::size_t size_;
    std::unique_ptr<std::uint8_t[]> data_;
};

}  // namespace vantor::testing
