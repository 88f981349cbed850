// SPDX-License-Identifier: Apache-2.0
#include "sim/address_space.h"

#include <gtest/gtest.h>

#include "sim_test_support.h"

namespace vantor::sim {
namespace {

using testing::Ip;

// Checks the address arithmetic of the simulated network: reading networks and pool ranges from
// text, choosing a default DHCP pool and working out the masks that go with it. Text cases run
// from tables in which refused input stands beside accepted input. The pool cases use networks of
// /15, /24 and /0, so that the halving is seen at different sizes.
TEST(AddressSpace, NetworkNotation)
{
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"198.18.0.0/15", true},   {"203.0.113.0/24", true},
        {"0.0.0.0/0", true},       {"203.0.113.1/24", false},  // host bits set
        {"203.0.113.0/31", false},                             // no room for two hosts
        {"203.0.113.0", false},    {"203.0.113.0/", false},
        {"203.0.113.0/x", false},  {"/24", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto n = ParseNetwork(c.text);
        EXPECT_EQ(n.has_value(), c.valid);
        // Accepted texts must also format back to exactly what was read.
        if (n) {
            EXPECT_EQ(FormatNetwork(*n), c.text);
        }
    }
}

TEST(AddressSpace, PoolRangeNotation)
{
    struct Case {
        const char* text;
        const char* first;  // nullptr: refused
        const char* last;
    } cases[] = {
        {"203.0.113.10-203.0.113.20", "203.0.113.10", "203.0.113.20"},
        {" 203.0.113.10 - 203.0.113.10 ", "203.0.113.10", "203.0.113.10"},
        {"203.0.113.20-203.0.113.10", nullptr, nullptr},  // backwards
        {"203.0.113.10", nullptr, nullptr},
        {"203.0.113.10-203.0.113.20-203.0.113.30", nullptr, nullptr},
        {"203.0.113.10-", nullptr, nullptr},
        {"203.0.113.10-203.0.113.300", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto range = ParseAddressRange(c.text);
        // Stops the test on a mismatch, so the code below does not pass a null first or last to
        // Ip.
        ASSERT_EQ(range.has_value(), c.first != nullptr);
        if (range) {
            EXPECT_EQ(range->first, Ip(c.first));
            EXPECT_EQ(range->last, Ip(c.last));
        }
    }
}

TEST(AddressSpace, DhcpPoolDefaultsAndMask)
{
    const Network bench{Ip("198.18.0.0"), 15};
    const AddressRange pool = DefaultDhcpPool(bench);
    EXPECT_EQ(pool.first, Ip("198.19.0.0"));
    EXPECT_EQ(pool.last, Ip("198.19.255.254"));
    EXPECT_EQ(DhcpMask(pool, bench), Ip("255.254.0.0"));

    const Network lab{Ip("203.0.113.0"), 24};
    EXPECT_EQ(DefaultDhcpPool(lab).first, Ip("203.0.113.128"));
    EXPECT_EQ(DefaultDhcpPool(lab).last, Ip("203.0.113.254"));
    // A pool outside the network gets the mask of its own smallest network.
    EXPECT_EQ(DhcpMask({Ip("10.20.0.10"), Ip("10.20.3.200")}, lab), Ip("255.255.252.0"));

    // The whole address space halves like any other network, rather than
    // handing out its own address 0.0.0.0.
    const Network everything{0, 0};
    EXPECT_EQ(DefaultDhcpPool(everything).first, Ip("128.0.0.0"));
    EXPECT_EQ(DefaultDhcpPool(everything).last, Ip("255.255.255.254"));
    // A prefix of 0 must give an empty mask. It is a special case because shifting a 32-bit value
    // by 32 is undefined in C++.
    EXPECT_EQ(DhcpMask(DefaultDhcpPool(everything), everything), 0u);
}

TEST(AddressSpace, CommonPrefixMask)
{
    // The mask covers the leading bits that both ends share. 100 is 01100100 and 200 is 11001000,
    // which differ in their first bit, so the first case stops after 24 bits. Equal ends share all
    // 32.
    struct Case {
        const char* first;
        const char* last;
        const char* mask;
    } cases[] = {
        {"203.0.113.100", "203.0.113.200", "255.255.255.0"},
        {"198.19.0.0", "198.19.255.254", "255.255.0.0"},
        {"10.0.0.1", "10.0.0.1", "255.255.255.255"},
        {"1.0.0.0", "200.0.0.0", "0.0.0.0"},  // nothing in common
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(CommonPrefixMask(Ip(c.first), Ip(c.last)), Ip(c.mask));
    }
}

}  // namespace
}  // namespace vantor::sim
