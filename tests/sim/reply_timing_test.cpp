// SPDX-License-Identifier: Apache-2.0
#include "sim/reply_timing.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantor::sim {
namespace {

// Draws a series of delays from one ReplyTiming and checks their range, their repeatability and
// the share of lost replies. Settings are given as delay, jitter and loss percentage, and a lost
// reply is an absent delay. Each call starts a new ReplyTiming, so equal arguments must give equal
// series.
std::vector<std::optional<std::uint32_t>> Delays(TimingSettings settings, quint64 seed, const SimDevice& device, int n)
{
    ReplyTiming timing(settings, seed);
    std::vector<std::optional<std::uint32_t>> delays;
    for (int i = 0; i < n; ++i) delays.push_back(timing.DelayFor(device));
    return delays;
}

TEST(ReplyTiming, DelayPlusJitterStaysInItsRangeAndSpreads)
{
    const auto delays = Delays({50, 100, 0}, 1, SimDevice{}, 2000);
    std::uint32_t lowest = UINT32_MAX;
    std::uint32_t highest = 0;
    for (const auto& d : delays) {
        ASSERT_TRUE(d);
        lowest = std::min(lowest, *d);
        highest = std::max(highest, *d);
    }
    // Both ends of the range can occur: 50 + 0 and 50 + 100. With 101 possible values, 2000 draws
    // are plenty to hit each end.
    EXPECT_EQ(lowest, 50u);
    EXPECT_EQ(highest, 150u);
}

TEST(ReplyTiming, ADevicesOwnDelayReplacesTheFleetDelay)
{
    SimDevice slow;
    slow.delayMs = 300;
    // 300 and not 350: the device's own delay is not added to the fleet's.
    EXPECT_EQ(Delays({50, 0, 0}, 1, slow, 1).at(0), 300u);
    EXPECT_EQ(Delays({50, 0, 0}, 1, SimDevice{}, 1).at(0), 50u);
}

TEST(ReplyTiming, LossIsRepeatableWithTheSeed)
{
    const TimingSettings lossy{0, 20, 30};
    const auto a = Delays(lossy, 9, SimDevice{}, 1000);
    EXPECT_EQ(a, Delays(lossy, 9, SimDevice{}, 1000));
    EXPECT_NE(a, Delays(lossy, 10, SimDevice{}, 1000));
    const auto lost = std::count(a.begin(), a.end(), std::nullopt);
    EXPECT_GT(lost, 200);  // 30 % of 1000, give or take chance
    EXPECT_LT(lost, 400);

    // At 100 and 0 percent chance plays no part, so the counts are exact.
    const auto all = Delays({0, 0, 100}, 1, SimDevice{}, 100);
    EXPECT_EQ(std::count(all.begin(), all.end(), std::nullopt), 100);
    const auto none = Delays({0, 0, 0}, 1, SimDevice{}, 100);
    EXPECT_EQ(std::count(none.begin(), none.end(), std::nullopt), 0);
}

}  // namespace
}  // namespace vantor::sim
