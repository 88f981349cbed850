// SPDX-License-Identifier: Apache-2.0
// The network runtime against emulated devices across the lab's segments.
#include <QNetworkInterface>
#include <QSignalSpy>

#include <set>
#include <variant>

#include "runtime_fixture.h"
#include "protocol/address_rules.h"
#include "support/wait.h"

namespace vantor::e2e {
namespace {

class ScanInLab : public LabTest {
protected:
    ScanInLab() : LabTest(lab::ThreeDevices) {}
};

// Each adapter on a segment of its own, two devices behind each.
class ScanOnTwoSegments : public LabTest {
protected:
    ScanOnTwoSegments() : LabTest(lab::FourDevicesTwoSegments) {}
};

TEST_F(ScanInLab, ListsEveryDeviceOnceWithAllItReports)
{
    ASSERT_GE(lab_.devices.size(), 3u);
    StartSim(0, {Device("02:AA:00:00:00:01", "203.0.113.21", "north"),
                 Device("02:AA:00:00:00:02", "10.9.8.7", "south")});
    StartSim(1, {Device("02:AA:00:00:00:03", "172.20.0.5", "east")});
    StartSim(2, {Device("02:AA:00:00:00:04", "192.0.2.200", "west")});
    StartRuntime();
    Scan(4);

    // Both sends were answered, yet each device is listed once.
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return RequestCount(0, "scan") >= 2; }, 5000));
    EXPECT_EQ(table_.deviceCount(), 4);
    const auto south = Listed(QStringLiteral("02:AA:00:00:00:02"));
    ASSERT_TRUE(south.has_value());
    EXPECT_EQ(south->mac, MacOf(QStringLiteral("02:AA:00:00:00:02")));
    EXPECT_EQ(south->address, AddressOf(QStringLiteral("10.9.8.7")));
    EXPECT_EQ(south->name, "south");
    EXPECT_EQ(south->firmwareVersion, "fw-south");
    EXPECT_EQ(south->serialNumber, "SN-south");
    EXPECT_EQ(south->password, "pw-south");
    for (const char* mac : {"02:AA:00:00:00:01", "02:AA:00:00:00:03", "02:AA:00:00:00:04"})
        EXPECT_TRUE(table_.IsListed(MacOf(QString::fromLatin1(mac)))) << mac;

    // The requests named this PC's adapter as their sender.
    for (const QJsonObject& scan : Requests(0, "scan"))
        EXPECT_EQ(scan.value("sourceMac").toString().toLower(), lab_.adapters.front().mac);

    // Clear and scan again: the same devices, listed afresh.
    Scan(4);
    EXPECT_EQ(table_.deviceCount(), 4);
}

TEST_F(ScanOnTwoSegments, ReachesDevicesBehindEachOfTwoAdapters)
{
    ASSERT_EQ(lab_.segments, 2);
    QJsonArray all;
    for (std::size_t i = 0; i < lab_.devices.size(); ++i) {
        const QString mac = QStringLiteral("02:BB:00:00:00:%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        StartSim(i, {Device(mac, QStringLiteral("203.0.113.%1").arg(50 + i), QStringLiteral("dev%1").arg(i))});
    }
    StartRuntime();
    Scan(static_cast<int>(lab_.devices.size()));
    EXPECT_EQ(table_.deviceCount(), static_cast<int>(lab_.devices.size()));
    std::set<int> segments;
    for (const auto& d : lab_.devices) segments.insert(d.segment);
    EXPECT_EQ(segments.size(), 2u);  // devices really were on both segments
}

// With one adapter chosen, the scan goes out only there, and answers that
// come in through the other adapter are not looked at, even to a request
// this PC did send there.
TEST_F(ScanOnTwoSegments, AChosenAdapterIsTheOnlyOneUsed)
{
    ASSERT_EQ(lab_.segments, 2);
    ASSERT_GE(lab_.devices.size(), 2u);
    std::vector<std::size_t> near;
    std::vector<std::size_t> far;
    for (std::size_t i = 0; i < lab_.devices.size(); ++i) {
        const QString mac = QStringLiteral("02:BC:00:00:00:%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        StartSim(i, {Device(mac, QStringLiteral("203.0.113.%1").arg(60 + i), QStringLiteral("dev%1").arg(i))});
        (lab_.devices[i].segment == 1 ? near : far).push_back(i);
    }
    ASSERT_FALSE(near.empty());
    ASSERT_FALSE(far.empty());
    const int chosen = QNetworkInterface::interfaceIndexFromName(lab_.adapters.at(0).interfaceName);
    const int other = QNetworkInterface::interfaceIndexFromName(lab_.adapters.at(1).interfaceName);
    ASSERT_GT(chosen, 0);
    ASSERT_GT(other, 0);

    runtime_ = nullptr;
    auto runtime = std::make_unique<NetworkRuntime>(std::make_shared<SystemAdapterSource>());
    runtime->SetAdapterChoice(AdapterChoice{{lab_.adapters.at(0).interfaceName}});
    runtime_ = std::move(runtime);
    QObject::connect(runtime_.get(), &NetworkRuntime::devicesFound, [this](const DeviceBatch& batch) {
        for (const DeviceView d : batch) table_.AddDevice(d);
    });
    QSignalSpy listening(runtime_.get(), &NetworkRuntime::listening);
    ASSERT_FALSE(runtime_->StartNetwork().has_value());
    ASSERT_TRUE(listening.wait(5000));
    Scan(static_cast<int>(near.size()));
    for (const std::size_t i : near) {
        ASSERT_TRUE(vantor::testing::WaitUntil(
            [&] { return RequestCount(i, "scan") >= 2; }, 5000));
    }
    // Both requests reached the near devices; had either gone out through
    // the other adapter too, the far ones would have logged it by now.
    EXPECT_TRUE(vantor::testing::NothingHappensFor(300, [&] {
        for (const std::size_t i : far) {
            if (!SimLog(i).empty()) return true;
        }
        return false;
    }));
    EXPECT_EQ(table_.deviceCount(), static_cast<int>(near.size()));
    // The requests named the chosen adapter as their sender.
    for (const QJsonObject& scan : Requests(near.front(), "scan"))
        EXPECT_EQ(scan.value("sourceMac").toString().toLower(), lab_.adapters.at(0).mac);

    // A scan request sent through the other adapter by hand: its devices
    // answer, through the adapter not chosen, and are not listed.
    BroadcastSender byHand;
    ASSERT_FALSE(byHand.Open({}).has_value());
    byHand.SetAdapterChoice(ResolvedIndexes({other}));
    ASSERT_GE(byHand.Send(BuildScanRequest(runtime_->localMac())), 0);
    ASSERT_TRUE(vantor::testing::WaitUntil(
        [&] { return runtime_->stats().otherAdapter >= static_cast<std::uint64_t>(far.size()); }, 5000));
    EXPECT_EQ(table_.deviceCount(), static_cast<int>(near.size()));
    for (const std::size_t i : far) EXPECT_GT(RequestCount(i, "scan"), 0u);
}

TEST_F(ScanInLab, MalformedFloodDisturbsNothing)
{
    StartSim(0, {Device("02:CC:00:00:00:01", "203.0.113.31", "one"), Device("02:CC:00:00:00:02", "203.0.113.32", "two")},
             {"--malformed", "50"});
    StartRuntime();
    Scan(2);
    const auto one = Listed(QStringLiteral("02:CC:00:00:00:01"));
    const auto two = Listed(QStringLiteral("02:CC:00:00:00:02"));
    ASSERT_TRUE(one.has_value());
    ASSERT_TRUE(two.has_value());
    EXPECT_EQ(one->name, "one");
    EXPECT_EQ(two->address, AddressOf(QStringLiteral("203.0.113.32")));
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return runtime_->stats().malformed > 0; }, 5000));
    EXPECT_EQ(table_.deviceCount(), 2);
}

class ToolsInLab : public LabTest {
protected:
    ToolsInLab() : LabTest(lab::OneDevice) {}
};

TEST_F(ToolsInLab, PingAndLinkRepliesCompleteOnlyTheirOwnWait)
{
    const MacAddress device{0x02, 0xDD, 0, 0, 0, 1};
    StartSim(0, {Device("02:DD:00:00:00:01", "203.0.113.41", "tool",
                        {{"ping", QJsonObject{{"count", 3}}},
                         {"link", QJsonObject{{"ready", true}, {"firstText", "inet addr:203.0.113.41"},
                                              {"secondText", "tail"}}}})});
    StartRuntime();
    ReplySlot& slot = runtime_->replySlot();

    // A ping answer while a link test waits leaves the wait alone.
    slot.Arm(ReplyKind::LinkTest, device);
    runtime_->SendDatagram(BuildPingRequest(runtime_->localMac(), device, *ParseDottedQuad("192.0.2.1"), 3, 32));
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return RequestCount(0, "ping") > 0; }, 5000));
    // The ping reply has every chance to (wrongly) complete the wait.
    EXPECT_TRUE(vantor::testing::NothingHappensFor(300, [&] { return slot.IsReady(); }));

    runtime_->SendDatagram(BuildLinkTestRequest(runtime_->localMac(), device));
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return slot.IsReady(); }, 5000));
    const auto link = slot.Read();
    ASSERT_TRUE(link.has_value());
    ASSERT_TRUE(std::holds_alternative<LinkReplyResult>(*link));
    EXPECT_EQ(std::get<LinkReplyResult>(*link).device, device);
    EXPECT_TRUE(std::get<LinkReplyResult>(*link).ready);
    EXPECT_EQ(std::get<LinkReplyResult>(*link).firstText, "inet addr:203.0.113.41");
    EXPECT_EQ(std::get<LinkReplyResult>(*link).secondText, "tail");

    slot.Arm(ReplyKind::Ping, device);
    runtime_->SendDatagram(BuildPingRequest(runtime_->localMac(), device, *ParseDottedQuad("192.0.2.1"), 3, 32));
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return slot.IsReady(); }, 5000));
    const auto ping = slot.Read();
    ASSERT_TRUE(ping.has_value());
    ASSERT_TRUE(std::holds_alternative<PingReplyResult>(*ping));
    EXPECT_EQ(std::get<PingReplyResult>(*ping).device, device);
    EXPECT_EQ(std::get<PingReplyResult>(*ping).packetsReceived, 3);
}

TEST_F(ToolsInLab, SetAddressMovesTheDeviceForTheNextScan)
{
    const MacAddress device{0x02, 0xEE, 0, 0, 0, 1};
    StartSim(0, {Device("02:EE:00:00:00:01", "203.0.113.51", "mover")});
    StartRuntime();
    Scan(1);
    ASSERT_TRUE(table_.Device(0).has_value());
    EXPECT_EQ(table_.Device(0)->address, AddressOf(QStringLiteral("203.0.113.51")));

    runtime_->SendDatagram(BuildSetAddressRequest(runtime_->localMac(), device, AddressMode::Fixed,
                                                  *ParseDottedQuad("198.51.100.77"), *ParseDottedQuad("255.255.255.0")));
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return SetAddressApplied(0); }, 5000));
    Scan(1);
    ASSERT_TRUE(table_.Device(0).has_value());
    EXPECT_EQ(table_.Device(0)->address, AddressOf(QStringLiteral("198.51.100.77")));
}

// A device told to take its address by DHCP is listed by the next scan at
// the address its DHCP server leased, as the emulator logged it.
TEST_F(ToolsInLab, DhcpMovesTheDeviceToItsLeaseForTheNextScan)
{
    const MacAddress device{0x02, 0xEE, 0, 0, 0, 2};
    StartSim(0, {Device("02:EE:00:00:00:02", "203.0.113.52", "leaser")});
    StartRuntime();
    Scan(1);

    runtime_->SendDatagram(BuildSetAddressRequest(runtime_->localMac(), device, AddressMode::Dhcp, 0, 0));
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return SetAddressApplied(0); }, 5000));
    const auto sets = Requests(0, "set-address", QStringLiteral("02:EE:00:00:00:02"));
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0].value("mode").toString(), "dhcp");
    const QString leased = sets[0].value("applied").toObject().value("address").toString();
    ASSERT_FALSE(leased.isEmpty());
    ASSERT_NE(leased, "203.0.113.52");

    Scan(1);
    ASSERT_TRUE(table_.Device(0).has_value());
    EXPECT_EQ(table_.Device(0)->address, AddressOf(leased));
}

}  // namespace
}  // namespace vantor::e2e
