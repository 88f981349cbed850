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

    // Writes the device's texts, size() bytes, from `room` on. Spelled out
    // text by text: a list of the four to loop over was copied onto the
    // stack for every device, a block copy that cost more than the texts'.
    void Write(const DeviceView& d, char* room) const
    {
        room = Put(room, d.name, name);
        room = Put(room, d.firmwareVersion, firmware);
        room = Put(room, d.serialNumber, serial);
        Put(room, d.password, password);
    }

    // The device whose texts Write put at `texts`.
    DeviceView Read(const MacAddress& mac, AddressValue address, int arrivalInterface, const char* texts) const
    {
        DeviceView d{mac, address, {}, {}, {}, {}, arrivalInterface};
        d.name = std::string_view(texts, name);
        texts += name;
        d.firmwareVersion = std::string_view(texts, firmware);
        texts += firmware;
        d.serialNumber = std::string_view(texts, serial);
        texts += serial;
        d.password = std::string_view(texts, password);
        return d;
    }

private:
    static char* Put(char* room, std::string_view text, std::uint8_t length)
    {
        std::memcpy(room, text.data(), length);
        return room + length;
    }
};

}  // namespace vantor
