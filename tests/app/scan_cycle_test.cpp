// SPDX-License-Identifier: Apache-2.0
// The scan cycle without a window, over a network runtime on loopback: what
// it sends, what it lists, what it tells and when.
#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "app/scan_cycle.h"
#include "loopback_devices.h"
#include "protocol/requests.h"
#include "support/wait.h"

namespace vantor::testing {
namespace {

using std::chrono::milliseconds;

class ScanCycleTest : public ::testing::Test, protected LoopbackDevices {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(BindRequests());
        network = std::make_unique<NetworkRuntime>(std::make_shared<FakeAdapters>(PcAdapters()), LoopbackOptions());
        QSignalSpy listening(network.get(), &NetworkRuntime::listening);
        ASSERT_FALSE(network->StartNetwork());
        ASSERT_TRUE(listening.count() > 0 || listening.wait(15000));
        cycle = std::make_unique<ScanCycle>(*network);
        // The pauses are recorded, not held: the test waits on what it checks.
        cycle->SetPause([this](milliseconds pause) { pauses.push_back(pause); });
        QObject::connect(cycle.get(), &ScanCycle::progressed, [this](int percent) { progress.push_back(percent); });
        QObject::connect(cycle.get(), &ScanCycle::finished,
                         [this](const ScanCycle::Outcome& outcome) { outcomes.push_back(outcome); });
        QObject::connect(cycle.get(), &ScanCycle::sendFailed,
                         [this](const std::vector<AdapterSendFault>& faults) { told.push_back(faults); });
        QObject::connect(cycle.get(), &ScanCycle::adaptersAway,
                         [this](const ResolvedChoice& now) { away.push_back(now.missing); });
    }

    // Both requests of a scan, and nothing else, reached the devices.
    void ExpectBothRequests()
    {
        std::vector<Bytes> sent;
        ASSERT_TRUE(WaitUntil([&] {
            for (auto& r : TakeRequests()) sent.push_back(std::move(r));
            return sent.size() >= 2;
        }));
        const Bytes scan = BuildScanRequest(PcMac);
        EXPECT_EQ(sent, (std::vector<Bytes>{scan, scan}));
    }

    int Rows() const { return cycle->devices().rowCount(); }

    std::unique_ptr<NetworkRuntime> network;
    std::unique_ptr<ScanCycle> cycle;
    std::vector<milliseconds> pauses;
    std::vector<int> progress;
    std::vector<ScanCycle::Outcome> outcomes;
    std::vector<std::vector<AdapterSendFault>> told;
    std::vector<QStringList> away;
};

// One whole scan, on a chosen adapter that is away: said as the scan starts,
// and not again at the next while nothing changed.
TEST_F(ScanCycleTest, AScanSendsTwiceListsEachDeviceOnceAndEndsOnceWithItsOutcome)
{
    network->SetAdapterChoice({{"gone9"}}, NetworkRuntime::WhenNoneThere::UseEveryAdapter);
    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(cycle->Start(), ScanCycle::StartResult::Started);
    EXPECT_TRUE(cycle->running());
    EXPECT_EQ(pauses,
              (std::vector<milliseconds>{milliseconds(ScanCycle::StartDelay), milliseconds(ScanCycle::RepeatDelay)}));
    EXPECT_EQ(progress, std::vector<int>{0});
    EXPECT_EQ(away, std::vector<QStringList>{{"gone9"}});
    ExpectBothRequests();

    Answer(1, {203, 0, 113, 7});
    Answer(2, {192, 0, 2, 200});
    Answer(1, {203, 0, 113, 7});  // the same device answering the second request
    const AdapterSendFault fault{QStringLiteral("Ethernet 2"), UnusedReason::NoAddress, {}};
    emit network->sendFailed(fault);
    ASSERT_TRUE(WaitUntil([&] { return Rows() == 2; }));

    ASSERT_TRUE(WaitUntil([&] { return !outcomes.empty(); }, 15000));
    // The last tick ends the scan one interval after the bar is full.
    EXPECT_GE(clock.elapsed(), ScanCycle::TicksLength + ScanCycle::TickInterval - 50);
    EXPECT_FALSE(cycle->running());
    EXPECT_EQ(progress, (std::vector<int>{0, 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].devices, 2);
    EXPECT_EQ(outcomes[0].sendFaults, std::vector<AdapterSendFault>{fault}) << "held for the scan's end";
    EXPECT_TRUE(told.empty());
    EXPECT_TRUE(NothingHappensFor(ScanCycle::TickInterval + 100,
                                  [&] { return progress.size() > 12 || outcomes.size() > 1; }))
        << "no tick after the end";

    // Where the system tells of no dropped answers (Windows), the runtime
    // asked once more late in the scan; elsewhere only when it saw drops.
    const std::size_t late = network->stats().systemDropsKnown ? 0 : 1;
    EXPECT_EQ(TakeRequests(), std::vector<Bytes>(late, BuildScanRequest(PcMac)));

    // Late answers still count; the next scan starts from an empty list.
    Answer(3, {198, 51, 100, 3});
    ASSERT_TRUE(WaitUntil([&] { return Rows() == 3; }));
    QSignalSpy restarted(cycle.get(), &ScanCycle::restarted);
    ASSERT_EQ(cycle->Start(), ScanCycle::StartResult::Started);
    EXPECT_EQ(restarted.count(), 1);
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(progress.back(), 0);
    EXPECT_EQ(away.size(), 1u) << "the same adapter away is not said again";
    ExpectBothRequests();
    cycle->Stop();
}

TEST_F(ScanCycleTest, AScanAskedForWhileOneRunsChangesNothing)
{
    ASSERT_EQ(cycle->Start(), ScanCycle::StartResult::Started);
    ExpectBothRequests();
    Answer(1, {203, 0, 113, 7});
    ASSERT_TRUE(WaitUntil([&] { return Rows() == 1; }));
    ASSERT_TRUE(WaitUntil([&] { return progress.size() >= 3; })) << "a few ticks gone";
    const auto progressBefore = progress;
    QSignalSpy restarted(cycle.get(), &ScanCycle::restarted);

    EXPECT_EQ(cycle->Start(), ScanCycle::StartResult::StillRunning);
    EXPECT_EQ(pauses.size(), 2u) << "no pause held";
    EXPECT_EQ(restarted.count(), 0);
    EXPECT_EQ(progress, progressBefore) << "the progress not restarted";
    EXPECT_EQ(Rows(), 1) << "the list not emptied";
    EXPECT_TRUE(cycle->running());
    EXPECT_TRUE(NothingHappensFor(100, [&] { return requests.hasPendingDatagrams(); })) << "nothing sent";

    // Stopped for the end of the run: no tick more, and the scan never ends.
    cycle->Stop();
    const std::size_t ticks = progress.size();
    EXPECT_TRUE(NothingHappensFor(ScanCycle::TickInterval + 100, [&] { return progress.size() != ticks; }));
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(cycle->running());
}

// Outside a scan a failed request is told typed, all that failed in one
// turn together, once the request has returned.
TEST_F(ScanCycleTest, ASendFailureOutsideAScanIsToldTypedAfterTheRequest)
{
    const AdapterSendFault unused{QStringLiteral("Ethernet 2"), UnusedReason::NoAddress, {}};
    const AdapterSendFault refused{QStringLiteral("wlan0"), std::nullopt, QStringLiteral("Network is unreachable")};
    emit network->sendFailed(unused);
    emit network->sendFailed(refused);
    EXPECT_TRUE(told.empty()) << "not while the request is still on its way";
    ASSERT_TRUE(WaitUntil([&] { return !told.empty(); }));
    EXPECT_TRUE(NothingHappensFor(50, [&] { return told.size() > 1; })) << "each told once";
    EXPECT_EQ(told, (std::vector<std::vector<AdapterSendFault>>{{unused, refused}}));
}

}  // namespace
}  // namespace vantor::testing
