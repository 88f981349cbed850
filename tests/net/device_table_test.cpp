// SPDX-License-Identifier: Apache-2.0
#include "net/device_table.h"

#include <gtest/gtest.h>

#include <string>

namespace vantor {
namespace {

constexpr AddressValue Doc7 = 0xCB007107;  // 203.0.113.7

MacAddress Mac(std::uint8_t last)
{
    return {0x00, 0x0A, 0x1B, 0x2C, 0x3D, last};
}

ScanDevice Device(std::uint8_t last, AddressValue ip = Doc7, std::string name = "Dock")
{
    ScanDevice d;
    d.mac = Mac(last);
    d.address = ip;
    d.name = std::move(name);
    d.firmwareVersion = "fw" + std::to_string(last);
    d.serialNumber = "sn" + std::to_string(last);
    d.password = "pw" + std::to_string(last);
    return d;
}

TEST(DeviceTable, ListsEachMacOnceInArrivalOrder)
{
    DeviceTable t;
    EXPECT_EQ(t.AddDevice(Device(0x4E)), DeviceTable::AddResult::Added);
    EXPECT_EQ(t.AddDevice(Device(0x4F, 0x0A000001, "Other")), DeviceTable::AddResult::Added);
    // A later reply from a listed device changes nothing, even with new data.
    EXPECT_EQ(t.AddDevice(Device(0x4E, 0xC0000263, "Renamed")), DeviceTable::AddResult::AlreadyListed);

    ASSERT_EQ(t.deviceCount(), 2);
    const DeviceView first = *t.Device(0);
    EXPECT_EQ(first.mac, Mac(0x4E));
    EXPECT_EQ(first.address, Doc7);
    EXPECT_EQ(first.name, "Dock");
    EXPECT_EQ(first.firmwareVersion, "fw78");
    EXPECT_EQ(first.serialNumber, "sn78");
    EXPECT_EQ(first.password, "pw78");
    const DeviceView second = *t.Device(1);
    EXPECT_EQ(second.mac, Mac(0x4F));
    EXPECT_EQ(second.address, 0x0A000001u);
    EXPECT_EQ(second.name, "Other");
    EXPECT_EQ(second.password, "pw79");
    EXPECT_TRUE(t.IsListed(Mac(0x4F)));
    EXPECT_FALSE(t.IsListed(Mac(0x50)));
    EXPECT_EQ(t.RowOfMac(Mac(0x4F)), 1);
}

TEST(DeviceTable, RowsOutsideTheTableHaveNoDevice)
{
    DeviceTable t;
    for (std::uint8_t i = 0; i < 3; ++i) t.AddDevice(Device(i));
    EXPECT_EQ(t.Device(2)->serialNumber, "sn2");
    EXPECT_FALSE(t.Device(3).has_value());
    EXPECT_FALSE(t.Device(-1).has_value());
}

TEST(DeviceTable, ClearStartsOver)
{
    DeviceTable t;
    t.AddDevice(Device(1));
    t.AddDevice(Device(2));
    t.ClearDevices();
    EXPECT_EQ(t.deviceCount(), 0);
    EXPECT_FALSE(t.Device(0).has_value());
    EXPECT_FALSE(t.IsListed(Mac(1)));
    // A device listed before the clear is listed again, in row 0.
    EXPECT_EQ(t.AddDevice(Device(2)), DeviceTable::AddResult::Added);
    EXPECT_EQ(t.Device(0)->mac, Mac(2));
    EXPECT_EQ(t.Device(0)->firmwareVersion, "fw2");
}

TEST(DeviceTable, TextsAsTheyCameWhateverTheirBytes)
{
    DeviceTable t;
    ScanDevice empty = Device(1);
    empty.firmwareVersion.clear();
    empty.serialNumber.clear();
    empty.password.clear();
    t.AddDevice(empty);
    EXPECT_TRUE(t.Device(0)->firmwareVersion.empty());
    EXPECT_TRUE(t.Device(0)->password.empty());
    EXPECT_EQ(t.Device(0)->name, "Dock");

    // Bytes are kept as bytes (NUL and invalid UTF-8 included): turning them
    // into text is the business of whoever shows them.
    const std::string odd("Halle \xC3\xA4 \xFF\0end", 14);
    t.AddDevice(Device(2, 0x0A000002, odd));
    EXPECT_EQ(t.Device(1)->name, odd);
    EXPECT_EQ(t.Device(1)->mac, Mac(2));
}

// Texts are packed end to end in chunks: many devices with the longest texts
// a reply can carry must come back whole and unmixed, across chunk ends.
TEST(DeviceTable, ManyDevicesKeepTheirOwnTexts)
{
    DeviceTable t;
    constexpr int Count = 400;  // 400 x 816 bytes spans several chunks
    for (int i = 0; i < Count; ++i) {
        ScanDevice d;
        d.mac = {0x02, 0, 0, 0, static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i)};
        d.address = static_cast<AddressValue>(i);
        d.name = std::string(51, static_cast<char>('a' + i % 26));
        d.firmwareVersion = std::string(255, static_cast<char>('A' + i % 26));
        d.serialNumber = std::string(255, static_cast<char>('0' + i % 10));
        d.password = std::string(255, static_cast<char>('k' + i % 10));
        ASSERT_EQ(t.AddDevice(d), DeviceTable::AddResult::Added);
    }
    for (int i = 0; i < Count; ++i) {
        SCOPED_TRACE(i);
        const DeviceView v = *t.Device(i);
        EXPECT_EQ(v.address, static_cast<AddressValue>(i));
        EXPECT_EQ(v.name, std::string(51, static_cast<char>('a' + i % 26)));
        EXPECT_EQ(v.firmwareVersion, std::string(255, static_cast<char>('A' + i % 26)));
        EXPECT_EQ(v.serialNumber, std::string(255, static_cast<char>('0' + i % 10)));
        EXPECT_EQ(v.password, std::string(255, static_cast<char>('k' + i % 10)));
        EXPECT_EQ(t.RowOfMac(v.mac), i);
    }
}

}  // namespace
}  // namespace vantor
