// SPDX-License-Identifier: Apache-2.0
#include "net/adapters.h"

#include <gtest/gtest.h>

#include "support/fake_adapters.h"

namespace vantor {
namespace {

using testing::Ethernet;
using testing::FakeAdapters;

TEST(FindLocalMac, FirstEthernetAdapterWithSixByteAddress)
{
    AdapterInfo dialUp = Ethernet({1, 1, 1, 1, 1, 1});
    dialUp.isEthernet = false;
    AdapterInfo longAddress = Ethernet({9, 9, 9, 9, 9, 9, 9, 9});  // Ethernet, but 8 bytes: passed over
    const FakeAdapters adapters({dialUp, longAddress, Ethernet({0xA, 0, 0, 0, 0, 1}), Ethernet({0xB, 0, 0, 0, 0, 2})});
    const auto mac = FindLocalMac(GetAdapterList(adapters));
    ASSERT_TRUE(std::holds_alternative<MacAddress>(mac));
    EXPECT_EQ(std::get<MacAddress>(mac), (MacAddress{0xA, 0, 0, 0, 0, 1}));
}

TEST(FindLocalMac, Failures)
{
    AdapterInfo wireless = Ethernet({1, 2, 3, 4, 5, 6});
    wireless.isEthernet = false;
    struct Case {
        const char* name;
        FakeAdapters adapters;
        NetworkFailure failure;
    } cases[] = {
        {"no Ethernet adapter", FakeAdapters({wireless}), NetworkFailure::NoEthernetAdapter},
        {"list unavailable", FakeAdapters::Failing(), NetworkFailure::AdapterListUnavailable},
        {"no adapter at all", FakeAdapters(AdapterList{}), NetworkFailure::AdapterListUnavailable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = FindLocalMac(GetAdapterList(c.adapters));
        ASSERT_TRUE(std::holds_alternative<NetworkFailure>(r));
        EXPECT_EQ(std::get<NetworkFailure>(r), c.failure);
    }
}

TEST(IsInLocalSubnet, AnyAdapterInRange)
{
    const auto adapters = GetAdapterList(FakeAdapters({Ethernet({1, 0, 0, 0, 0, 1}, "0.0.0.0", "0.0.0.0"),  // no address: never local
                                 Ethernet({1, 0, 0, 0, 0, 2}, "10.0.0.5", "255.0.0.0"),
                                 Ethernet({1, 0, 0, 0, 0, 3}, "192.168.1.5", "255.255.255.0")}));
    struct Case {
        const char* device;
        bool local;
    } cases[] = {
        {"192.168.1.77", true}, {"192.168.1.0", true},  {"192.168.1.9", true},   {"192.168.2.77", false},
        {"192.168.1.255", false}, {"172.16.0.1", false}, {"10.200.1.1", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsInLocalSubnet(adapters, *ParseDottedQuad(c.device)), c.local) << c.device;
    }
}

TEST(IsInLocalSubnet, UnreadableListCountsAsAnotherSubnet)
{
    EXPECT_FALSE(IsInLocalSubnet(GetAdapterList(FakeAdapters::Failing()), 0xC0A80107));
}

}  // namespace
}  // namespace vantor
