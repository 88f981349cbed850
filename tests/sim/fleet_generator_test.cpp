// SPDX-License-Identifier: Apache-2.0
#include "sim/fleet_generator.h"

#include <gtest/gtest.h>

#include <QSet>

#include "protocol/mac_key.h"
#include "sim_test_support.h"

namespace vantor::sim {
namespace {

using testing::Ip;

// Checks fleets made by GenerateFleet: equal seeds repeat the same devices, a smaller count gives
// the first part of a larger fleet, and addresses and MACs are unique and fit the network. Most
// tests call Generated, which unwraps the device list or reports the generator's error text. The
// refusal test calls the generator directly, because there the error is the wanted result.
const Network Benchmarking{0xC6120000, 15};  // 198.18.0.0/15

// ADD_FAILURE is not fatal: on an error the test is marked failed but runs on with an empty
// vector.
std::vector<SimDevice> Generated(std::uint32_t count, quint64 seed, Network network = Benchmarking)
{
    auto fleet = GenerateFleet(count, seed, network);
    if (auto* error = std::get_if<QString>(&fleet)) ADD_FAILURE() << error->toStdString();
    return std::holds_alternative<QString>(fleet) ? std::vector<SimDevice>{} : std::get<std::vector<SimDevice>>(fleet);
}

// Only the fields listed here are compared, so a new SimDevice field counts in the repeatability
// tests only once it is added.
bool SameDevice(const SimDevice& a, const SimDevice& b)
{
    return a.mac == b.mac && a.address == b.address && a.mask == b.mask && a.name == b.name &&
           a.firmware == b.firmware && a.serial == b.serial && a.password == b.password &&
           a.link.ready == b.link.ready && a.link.counters == b.link.counters && a.link.secondText == b.link.secondText;
}

TEST(FleetGenerator, TheSameSeedGivesTheSameFleet)
{
    const auto a = Generated(500, 42);
    const auto b = Generated(500, 42);
    ASSERT_EQ(a.size(), 500u);
    ASSERT_EQ(b.size(), 500u);
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(SameDevice(a[i], b[i])) << i;

    const auto other = Generated(500, 43);
    std::size_t sameMacs = 0;
    // Adds 1 for each position where both seeds gave the same MAC.
    for (std::size_t i = 0; i < a.size(); ++i) sameMacs += a[i].mac == other[i].mac;
    EXPECT_EQ(sameMacs, 0u);
}

TEST(FleetGenerator, ASmallerFleetIsTheStartOfALargerOne)
{
    // So a test that grows its fleet keeps the devices it already knows.
    const auto small = Generated(10, 7);
    const auto large = Generated(1000, 7);
    for (std::size_t i = 0; i < small.size(); ++i) EXPECT_TRUE(SameDevice(small[i], large[i])) << i;
}

TEST(FleetGenerator, TenThousandDevicesWithUniqueUnicastLocalMacsAndAddresses)
{
    const auto fleet = Generated(10000, 1);
    ASSERT_EQ(fleet.size(), 10000u);
    QSet<quint64> macs;
    QSet<AddressValue> addresses;
    for (const SimDevice& d : fleet) {
        EXPECT_EQ(d.mac[0] & 0x01, 0) << "group bit";
        EXPECT_EQ(d.mac[0] & 0x02, 0x02) << "locally administered bit";
        macs.insert(MacKey(d.mac));
        addresses.insert(d.address);
        EXPECT_EQ(d.address & d.mask, Benchmarking.address);
        EXPECT_NE(d.address, Benchmarking.address);
        EXPECT_NE(d.address, Benchmarking.broadcast());
        EXPECT_FALSE(d.name.empty());
        EXPECT_FALSE(d.password.empty());
    }
    // A set folds duplicates, so one repeated MAC would leave 9999 here.
    EXPECT_EQ(macs.size(), 10000);
    EXPECT_EQ(addresses.size(), 10000);
    EXPECT_EQ(fleet.front().address, Ip("198.18.0.1"));
}

TEST(FleetGenerator, ANetworkThatIsTooSmallIsRefused)
{
    // A /30 holds four addresses. Without .0 (network) and .3 (broadcast), .1 and .2 remain, so
    // two devices fit and a third is refused.
    const Network slash30{Ip("203.0.113.0"), 30};
    EXPECT_EQ(Generated(2, 1, slash30).back().address, Ip("203.0.113.2"));
    EXPECT_TRUE(std::holds_alternative<QString>(GenerateFleet(3, 1, slash30)));
}

}  // namespace
}  // namespace vantor::sim
