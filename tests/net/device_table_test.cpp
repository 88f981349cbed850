#include "net/device_table.h"

#include <gtest/gtest.h>

#include "protocol/address_rules.h"

namespace vantor {
namespace {

ScanDevice Device(std::uint8_t last, const char* ip = "203.0.113.7", const char* name = "Dock")
{
    ScanDevice d;
    d.mac = {0x00, 0x0A, 0x1B, 0x2C, 0x3D, last};
    d.macText = FormatMacText(d.mac);
    d.addressText = ip;
    d.name = name;
    d.firmwareVersion = "fw" + std::to_string(last);
    d.serialNumber = "sn" + std::to_string(last);
    d.password = "pw" + std::to_string(last);
    return d;
}

TEST(DeviceTable, ListsEachMacOnceInArrivalOrder)
{
    DeviceTable t;
    EXPECT_EQ(t.AddDevice(Device(0x4E)), DeviceTable::AddResult::Added);
    EXPECT_EQ(t.AddDevice(Device(0x4F, "10.0.0.1", "Other")), DeviceTable::AddResult::Added);
    // A later reply from a listed device changes nothing, even with new data.
    EXPECT_EQ(t.AddDevice(Device(0x4E, "192.0.2.99", "Renamed")), DeviceTable::AddResult::AlreadyListed);

    ASSERT_EQ(t.deviceCount(), 2);
    EXPECT_EQ(t.GetDeviceRow(0)->macText, "00:0A:1B:2C:3D:4E");
    EXPECT_EQ(t.GetDeviceRow(0)->addressText, "203.0.113.7");
    EXPECT_EQ(t.GetDeviceRow(0)->name, "Dock");
    EXPECT_EQ(t.GetDeviceRow(1)->macText, "00:0A:1B:2C:3D:4F");
    EXPECT_EQ(t.GetDeviceRecord(0)->firmwareVersion, "fw78");
    EXPECT_EQ(t.GetDeviceRecord(1)->password, "pw79");
    EXPECT_TRUE(t.IsListed(QStringLiteral("00:0A:1B:2C:3D:4F")));
    EXPECT_FALSE(t.IsListed(QStringLiteral("00:0a:1b:2c:3d:4f")));  // the key is the exact text
    EXPECT_EQ(t.RowOfMac(QStringLiteral("00:0A:1B:2C:3D:4F")), 1);
    EXPECT_EQ(t.Cell(1, 0), "10.0.0.1");
    EXPECT_EQ(t.Cell(1, 1), "Other");
    EXPECT_EQ(t.Cell(1, 2), "00:0A:1B:2C:3D:4F");
    EXPECT_TRUE(t.Cell(2, 0).isEmpty());
}

TEST(DeviceTable, RowsOutsideTheTableHaveNoRecord)
{
    DeviceTable t;
    for (std::uint8_t i = 0; i < 3; ++i) t.AddDevice(Device(i));
    EXPECT_EQ(t.GetDeviceRecord(2)->serialNumber, "sn2");
    EXPECT_EQ(t.GetDeviceRecord(3), std::nullopt);
    EXPECT_EQ(t.GetDeviceRecord(-1), std::nullopt);
    EXPECT_EQ(t.GetDeviceRow(3), std::nullopt);
}

TEST(DeviceTable, ClearStartsOver)
{
    DeviceTable t;
    t.AddDevice(Device(1));
    t.AddDevice(Device(2));
    t.ClearDevices();
    EXPECT_EQ(t.deviceCount(), 0);
    EXPECT_EQ(t.GetDeviceRecord(0), std::nullopt);
    EXPECT_FALSE(t.IsListed(QStringLiteral("00:0A:1B:2C:3D:01")));
    // A device listed before the clear is listed again, in row 0.
    EXPECT_EQ(t.AddDevice(Device(2)), DeviceTable::AddResult::Added);
    EXPECT_EQ(t.GetDeviceRow(0)->macText, "00:0A:1B:2C:3D:02");
    EXPECT_EQ(t.GetDeviceRecord(0)->firmwareVersion, "fw2");
}

TEST(DeviceTable, TextsAsTheyCame)
{
    DeviceTable t;
    ScanDevice empty = Device(1);
    empty.firmwareVersion.clear();
    empty.serialNumber.clear();
    empty.password.clear();
    t.AddDevice(empty);
    EXPECT_TRUE(t.GetDeviceRecord(0)->firmwareVersion.isEmpty());
    EXPECT_TRUE(t.GetDeviceRecord(0)->password.isEmpty());
    EXPECT_EQ(t.GetDeviceRow(0)->macText, "00:0A:1B:2C:3D:01");

    // Names are UTF-8; a broken sequence is replaced, and the row stays whole.
    ScanDevice odd = Device(2, "10.0.0.2", "Halle \xC3\xA4 \xFF end");
    t.AddDevice(odd);
    EXPECT_EQ(t.GetDeviceRow(1)->name, QStringLiteral("Halle \u00E4 \uFFFD end"));
    EXPECT_EQ(t.GetDeviceRow(1)->macText, "00:0A:1B:2C:3D:02");
}

}  // namespace
}  // namespace vantor
