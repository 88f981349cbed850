// SPDX-License-Identifier: Apache-2.0
#include "net/device_batch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor {
namespace {

ScanDevice Device(std::uint8_t last, std::string name, std::string firmware = "2.4.1")
{
    return {{0x00, 0x0A, 0x1B, 0x2C, 0x3D, last},
            0xCB007100u + last,
            std::move(name),
            std::move(firmware),
            "SN-" + std::to_string(last),
            std::string("p\0w", 3)};
}

void ExpectSame(const DeviceView& got, const ScanDevice& want)
{
    EXPECT_EQ(got.mac, want.mac);
    EXPECT_EQ(got.address, want.address);
    EXPECT_EQ(got.name, want.name);
    EXPECT_EQ(got.firmwareVersion, want.firmwareVersion);
    EXPECT_EQ(got.serialNumber, want.serialNumber);
    EXPECT_EQ(got.password, want.password);
}

std::vector<ScanDevice> Fill(DeviceBatch& batch, std::uint8_t from, std::size_t count, std::size_t nameLength)
{
    std::vector<ScanDevice> added;
    for (std::size_t i = 0; i < count; ++i) {
        added.push_back(Device(static_cast<std::uint8_t>(from + i), std::string(nameLength, static_cast<char>('A' + i % 26))));
        batch.Add(ViewOf(added.back()));
    }
    return added;
}

// A batch goes back and forth between the threads: filled again after it was
// read, in the storage it kept, each device must read back exactly, whatever
// its texts' bytes and lengths were before.
TEST(DeviceBatch, FilledAgainItGivesBackExactlyTheNewDevices)
{
    DeviceBatch batch;
    Fill(batch, 0, 300, 40);
    const std::size_t kept = batch.capacity();
    batch.Clear();
    EXPECT_TRUE(batch.empty());
    EXPECT_EQ(batch.capacity(), kept);

    const auto shorter = Fill(batch, 100, 200, 3);
    ASSERT_EQ(batch.size(), shorter.size());
    std::size_t i = 0;
    for (const DeviceView d : batch) ExpectSame(d, shorter[i++]);
    EXPECT_EQ(i, shorter.size());
    ExpectSame(batch[199], shorter[199]);
}

TEST(DeviceBatch, ATextLongerThanAReplyCarriesIsCutAsTheTableCutsIt)
{
    DeviceBatch batch;
    const ScanDevice d = Device(1, std::string(300, 'n'), "");
    batch.Add(ViewOf(d));
    EXPECT_EQ(batch[0].name, std::string(255, 'n'));
    EXPECT_EQ(batch[0].firmwareVersion, "");
    EXPECT_EQ(batch[0].serialNumber, "SN-1");
}

// The mailbox gathers what the listener hands over while the window is busy.
TEST(DeviceBatch, AppendKeepsTheOrderAndEmptiesTheOther)
{
    DeviceBatch waiting;
    DeviceBatch more;
    auto all = Fill(waiting, 0, 3, 5);
    const auto later = Fill(more, 10, 2, 70);
    all.insert(all.end(), later.begin(), later.end());
    waiting.Append(more);
    EXPECT_TRUE(more.empty());
    ASSERT_EQ(waiting.size(), all.size());
    for (std::size_t i = 0; i < all.size(); ++i) ExpectSame(waiting[i], all[i]);

    DeviceBatch empty;
    empty.Append(waiting);
    EXPECT_EQ(empty.size(), all.size());
    EXPECT_TRUE(waiting.empty());
    ExpectSame(empty[4], all[4]);
}

}  // namespace
}  // namespace vantor
