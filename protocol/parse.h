// Positional reading of one received reply.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "types.h"

namespace vantor {

// Attached to the received bytes and their count: every accessor checks its
// field against what arrived and answers "absent" instead of reading past it.
// Does not own the bytes; the view is valid until the next Attach.
class Parse {
public:
    Parse() = default;
    virtual ~Parse() = default;

    // True when a whole head is present and it is a reply (marker 2, direction 0).
    bool Attach(ByteView received);

    std::uint8_t GetOpcode() const;
    MacAddress GetSourceMac() const;
    MacAddress GetDestinationMac() const;

    // Scan reply fields. GetAddress is absent for every other opcode.
    std::optional<std::array<std::uint8_t, 4>> GetAddress() const;
    std::optional<std::uint8_t> GetFirmwareVersionLength() const { return FieldLength(0); }
    std::optional<ByteView> GetFirmwareVersion() const { return Field(0); }
    std::optional<std::uint8_t> GetSerialNumberLength() const { return FieldLength(1); }
    std::optional<ByteView> GetSerialNumber() const { return Field(1); }
    std::optional<std::uint8_t> GetDeviceNameLength() const { return FieldLength(2); }
    std::optional<ByteView> GetDeviceName() const { return Field(2); }
    std::optional<std::uint8_t> GetPasswordLength() const { return FieldLength(3); }
    std::optional<ByteView> GetPassword() const { return Field(3); }

    // Ping reply: byte 15 tells a count from a message; N value bytes from 17.
    std::optional<bool> IsCountResult() const { return FlagAt15(); }
    std::optional<ByteView> GetResultValue() const;

    // Link-test reply.
    std::optional<bool> IsLinkReady() const { return FlagAt15(); }
    // n from 1 to 12.
    std::optional<std::uint32_t> GetLinkCounter(int n) const;
    // which 1 or 2: the text without its NUL; any other value gives an empty text.
    std::optional<ByteView> GetLinkText(int which) const;

private:
    std::optional<bool> FlagAt15() const;
    // The scan reply's texts: 0 firmware, 1 serial, 2 name, 3 password.
    std::optional<ByteView> Field(int index) const;
    std::optional<std::uint8_t> FieldLength(int index) const;

    ByteView bytes_{};
};

}  // namespace vantor
