// SPDX-License-Identifier: Apache-2.0
// A device as the table and the listener's batches keep it: its four texts
// end to end in a buffer, and their lengths in the device's small record.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "protocol/reply_decoder.h"

namespace vantor {

struct PackedTexts {
    // A device's texts fit one-byte lengths whatever arrives; the decoder
    // already cuts them to their rooms.
    static constexpr std::size_t MaxTextLength = 255;

    std::uint8_t name = 0;
    std::uint8_t firmware = 0;
    std::uint8_t serial = 0;
    std::uint8_t password = 0;

    static PackedTexts Of(const DeviceView& d)
    {
        const auto fit = [](std::string_view text) {
            return static_cast<std::uint8_t>(std::min(text.size(), MaxTextLength));
        };
        return {fit(d.name), fit(d.firmwareVersion), fit(d.serialNumber), fit(d.password)};
    }

    std::size_t size() const { return std::size_t{name} + firmware + serial + password; }

    // Writes the device's texts, size() bytes, from `room` on.
    void Write(const DeviceView& d, char* room) const
    {
        for (auto [text, length] :
             {std::pair{d.name, name}, {d.firmwareVersion, firmware}, {d.serialNumber, serial}, {d.password, password}}) {
            std::memcpy(room, text.data(), length);
            room += length;
        }
    }

    // The device whose texts Write put at `texts`.
    DeviceView Read(const MacAddress& mac, AddressValue address, const char* texts) const
    {
        DeviceView d{mac, address, {}, {}, {}, {}};
        for (auto [view, length] : {std::pair{&d.name, name}, {&d.firmwareVersion, firmware},
                                    {&d.serialNumber, serial}, {&d.password, password}}) {
            *view = std::string_view(texts, length);
            texts += length;
        }
        return d;
    }
};

}  // namespace vantor
