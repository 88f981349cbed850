// SPDX-License-Identifier: Apache-2.0
// The runtime with real sockets on loopback: replies are sent by unicast to
// 127.0.0.1, so nothing leaves the machine wherever the test runs.
#include "net/network_runtime.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <condition_variable>
#include <cstdio>
#include <mutex>

#include <gtest/gtest.h>

#include "support/fake_adapters.h"
#include "protocol/address_rules.h"
#include "protocol/replies.h"
#include "protocol/requests.h"
#include "support/free_port.h"
#include "support/loopback_index.h"
#include "support/wait.h"

namespace vantor {
namespace {

const MacAddress Pc{0x02, 0x11, 0x22, 0x33, 0x44, 0x55};

MacAddress DeviceMac(int i)
{
    return {0x02, 0x51, 0, static_cast<std::uint8_t>(i >> 16), static_cast<std::uint8_t>(i >> 8),
            static_cast<std::uint8_t>(i)};
}

class Loopback : public ::testing::Test {
protected:
    Loopback()
    {
        NetworkRuntime::Options options;
        options.listener.port = replyPort;
        options.sender.destination = QHostAddress::LocalHost;
        options.sender.port = requestPort;
        runtime = std::make_unique<NetworkRuntime>(adapters, options);
        QObject::connect(runtime.get(), &NetworkRuntime::devicesFound,
                         [this](const DeviceBatch& batch) {
                             ++batches;
                             for (const DeviceView d : batch) devices.emplace_back(d);
                         });
    }

    void Start()
    {
        QSignalSpy ready(runtime.get(), &NetworkRuntime::listening);
        ASSERT_FALSE(runtime->StartNetwork().has_value());
        ASSERT_TRUE(ready.wait(5000));
    }

    void Send(const Bytes& datagram)
    {
        device.writeDatagram(reinterpret_cast<const char*>(datagram.data()), static_cast<qint64>(datagram.size()),
                             QHostAddress::LocalHost, replyPort);
    }

    Bytes Scan(int i) { return BuildScanReply({DeviceMac(i), Pc, {203, 0, 113, 1}, "1.0", "SN", "dev", "pw"}); }

    quint16 replyPort = vantor::testing::FreeUdpPort();
    quint16 requestPort = vantor::testing::FreeUdpPort();
    std::shared_ptr<testing::FakeAdapters> adapters = std::make_shared<testing::FakeAdapters>(
        std::vector{testing::Ethernet({Pc.begin(), Pc.end()}, "198.51.100.10", "255.255.255.0")});
    std::unique_ptr<NetworkRuntime> runtime;
    QUdpSocket device;
    std::vector<ScanDevice> devices;
    int batches = 0;
};

TEST_F(Loopback, ScanRepliesArriveInOrderAndInBatches)
{
    Start();
    constexpr int Count = 2000;
    for (int i = 0; i < Count; ++i) Send(Scan(i));
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return static_cast<int>(devices.size()) == Count; }, 10000));
    for (int i = 0; i < Count; ++i) ASSERT_EQ(devices[static_cast<std::size_t>(i)].mac, DeviceMac(i)) << i;
    EXPECT_LT(batches, Count / 10);  // never a hand-over per reply
    EXPECT_EQ(runtime->stats().scanReplies, static_cast<std::uint64_t>(Count));
}

TEST_F(Loopback, GarbageBetweenRepliesDisturbsNothing)
{
    Start();
    const Bytes good = Scan(1);
    Bytes truncated(good.begin(), good.end() - 3);
    Bytes request = BuildScanRequest(Pc);
    Bytes otherPc = BuildScanReply({DeviceMac(9), {2, 2, 2, 2, 2, 2}, {1, 2, 3, 4}, "", "", "", ""});
    Bytes huge = Scan(2);
    huge.resize(4000, 0xAB);  // judged by its first 512 bytes, where it is whole
    for (int round = 0; round < 50; ++round) {
        Send(truncated);
        Send(request);
        Send(otherPc);
        Send(Bytes(37, static_cast<std::uint8_t>(round)));
        Send({});
    }
    Send(good);
    Send(huge);
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return static_cast<int>(devices.size()) == 2; }, 5000));
    EXPECT_EQ(devices[0].mac, DeviceMac(1));
    EXPECT_EQ(devices[1].mac, DeviceMac(2));
    EXPECT_EQ(runtime->stats().malformed, 50u);
    // A count of 0 means "none dropped" only where the system tells at all.
#if defined(VANTOR_NET_PORTABLE) || defined(_WIN32)
    EXPECT_FALSE(runtime->stats().systemDropsKnown);
#else
    EXPECT_TRUE(runtime->stats().systemDropsKnown);
#endif
}

TEST_F(Loopback, PingAndLinkRepliesReachTheSlotOnlyForTheirWait)
{
    Start();
    ReplySlot& slot = runtime->replySlot();
    slot.Arm(ReplyKind::LinkTest, DeviceMac(1));
    Send(BuildPingCountReply(DeviceMac(1), Pc, 4));
    Send(BuildLinkReply({DeviceMac(2), Pc, true, "other", {}, "device"}));
    Send(BuildLinkReply({DeviceMac(1), Pc, false, "", {}, ""}));
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return slot.IsReady(); }, 5000));
    const auto link = slot.Read();
    ASSERT_TRUE(link && std::holds_alternative<LinkReplyResult>(*link));
    EXPECT_EQ(std::get<LinkReplyResult>(*link).device, DeviceMac(1));
    EXPECT_FALSE(std::get<LinkReplyResult>(*link).ready);

    slot.Arm(ReplyKind::Ping, DeviceMac(1));
    Send(BuildPingCountReply(DeviceMac(1), Pc, 4));
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return slot.IsReady(); }, 5000));
    const auto ping = slot.Read();
    ASSERT_TRUE(ping && std::holds_alternative<PingReplyResult>(*ping));
    EXPECT_EQ(std::get<PingReplyResult>(*ping).packetsReceived, 4);
}

TEST_F(Loopback, RequestsLeaveWhole)
{
    QUdpSocket devicePort;
    ASSERT_TRUE(devicePort.bind(QHostAddress::LocalHost, requestPort));
    Start();
    const Bytes scan = BuildScanRequest(Pc);
    EXPECT_EQ(runtime->SendDatagram(scan), static_cast<qint64>(scan.size()));
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return devicePort.hasPendingDatagrams(); }, 5000));
    QByteArray got(static_cast<qsizetype>(devicePort.pendingDatagramSize()), 0);
    devicePort.readDatagram(got.data(), got.size());
    EXPECT_EQ(Bytes(got.begin(), got.end()), scan);
}

TEST_F(Loopback, HeldReplyPortIsABindFailure)
{
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, replyPort));
    QSignalSpy failed(runtime.get(), &NetworkRuntime::listenerFailed);
    ASSERT_FALSE(runtime->StartNetwork().has_value());
    ASSERT_TRUE(failed.wait(5000));
    EXPECT_EQ(failed.at(0).at(0).value<NetworkError>().failure, NetworkFailure::ListenerBind);
}

// The other half of the next test, in a process of its own: holds the port
// it is given until its standard input closes.
TEST(PortHolderChild, HoldsThePortUntilItsInputCloses)
{
    const QByteArray port = qgetenv("VANTOR_TEST_HOLD_UDP_PORT");
    if (port.isEmpty()) GTEST_SKIP() << "started by Loopback.AHeldReplyPortNamesTheProgramHoldingIt";
    QUdpSocket socket;
    ASSERT_TRUE(socket.bind(QHostAddress::AnyIPv4, port.toUShort()));
    std::fputs("holding\n", stdout);
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
}

// Another program holds the reply port: the failure names it and its
// process, as the system lists them, for the box and the CLI's message.
TEST_F(Loopback, AHeldReplyPortNamesTheProgramHoldingIt)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VANTOR_TEST_HOLD_UDP_PORT", QString::number(replyPort));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=PortHolderChild.*"});
    const auto end = qScopeGuard([&] {
        child.closeWriteChannel();
        if (!child.waitForFinished(10000)) child.kill();
    });
    QByteArray said;
    ASSERT_TRUE(vantor::testing::WaitUntil(
        [&] {
            child.waitForReadyRead(50);
            said += child.readAllStandardOutput();
            return said.contains("holding");
        },
        30000))
        << said.toStdString() << child.readAllStandardError().toStdString() << " state " << child.state()
        << " error " << child.errorString().toStdString();

    QSignalSpy failed(runtime.get(), &NetworkRuntime::listenerFailed);
    ASSERT_FALSE(runtime->StartNetwork().has_value());
    ASSERT_TRUE(failed.wait(5000));
    const auto error = failed.at(0).at(0).value<NetworkError>();
    EXPECT_EQ(error.failure, NetworkFailure::ListenerBind);
#ifdef VANTOR_NET_PORTABLE
    EXPECT_FALSE(error.holder.has_value()) << "Qt does not say who holds a port";
#else
    ASSERT_TRUE(error.holder.has_value());
    EXPECT_EQ(error.holder->pid, child.processId());
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
#ifdef _WIN32
    EXPECT_EQ(error.holder->name, program.toStdString());
#else
    EXPECT_EQ(error.holder->name, program.left(15).toStdString()) << "the kernel's name is cut at 15 characters";
#endif
#endif
}

TEST_F(Loopback, NothingIsDeliveredAfterStop)
{
    Start();
    for (int i = 0; i < 3000; ++i) Send(Scan(i));
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return !devices.empty(); }, 5000));
    runtime->StopNetwork();
    const std::size_t atStop = devices.size();
    for (int i = 0; i < 100; ++i) Send(Scan(10000 + i));
    // Any late hand-over has its chance to (wrongly) arrive.
    EXPECT_TRUE(vantor::testing::NothingHappensFor(200, [&] { return devices.size() != atStop; }));
    EXPECT_EQ(runtime->SendDatagram(BuildScanRequest(Pc)), -1);
}

// Answers count only when they come through a chosen adapter, as it is
// now: the choice holds from the moment it is made, also while the network
// runs, and follows an adapter that comes back under a new index.
TEST_F(Loopback, AnswersThroughAnAdapterNotChosenAreNotLookedAt)
{
    const int lo = vantor::testing::LoopbackIndex();
    ASSERT_GT(lo, 0);
    const auto near0 = [&](int index) {
        return testing::Broadcasting(testing::Ethernet({Pc.begin(), Pc.end()}, "198.51.100.10", "255.255.255.0"),
                                     "near0", index);
    };
    adapters->SetList({near0(lo)});
    runtime->SetAdapterChoice(AdapterChoice{{"near0"}});
    Start();
    Send(Scan(1));
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return devices.size() == 1; }, 5000));
    EXPECT_EQ(devices.front().arrivalInterface, lo) << "the device keeps the adapter its answer came through";
    // So does an answer longer than the receive buffer, judged by its first
    // bytes (Windows reports such a datagram as an error of its own).
    for (const int size : {513, 4000}) {
        Bytes huge = Scan(size);
        huge.resize(static_cast<std::size_t>(size), 0xAB);
        Send(huge);
    }
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return devices.size() == 3; }, 5000));
    for (const ScanDevice& d : devices) EXPECT_EQ(d.arrivalInterface, lo) << FormatMacText(d.mac);

    adapters->SetList({near0(lo + 1000)});  // plugged in again: the same name, an index no one else has
    EXPECT_EQ(runtime->ResolveChoice().admitted, std::vector<int>{lo + 1000});
    for (int i = 2; i < 12; ++i) Send(Scan(i));
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return runtime->stats().otherAdapter == 10; }, 5000));
    EXPECT_EQ(devices.size(), 3u);
    EXPECT_EQ(runtime->stats().scanReplies, 3u);

    runtime->SetAdapterChoice({});
    Send(Scan(20));
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return devices.size() == 4; }, 5000));
    EXPECT_EQ(devices.back().mac, DeviceMac(20));
}

// The one request more of a scan that cannot see drops goes out late (in
// its second half), yet with room for a watch tick that comes a few
// intervals late and for the devices to answer; a scan too short for both
// sends none.
TEST(LateRequest, LeavesRoomForALateTickAndTheAnswers)
{
    using std::chrono::milliseconds;
    const struct {
        milliseconds length;
        std::optional<milliseconds> at;
    } cases[] = {
        {milliseconds(6500), milliseconds(4333)},  // the window's scan: two thirds in
        {milliseconds(3000), milliseconds(2000)},
        {milliseconds(1500), milliseconds(800)},   // was 1000, one tick from too late
        {milliseconds(1000), std::nullopt},       // room to answer only in its first half
        {milliseconds(800), std::nullopt},
        {milliseconds(0), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto at = NetworkRuntime::LateRequestAt(c.length);
        EXPECT_EQ(at, c.at) << c.length.count() << " ms";
        if (at) {
            EXPECT_GE(c.length - *at - 3 * NetworkRuntime::ScanWatchInterval, NetworkRuntime::AnswerRoom);
            EXPECT_GE(*at, c.length / 2);
        }
    }
}

// Answers pile up while the listener is held, as when the host stops its
// processor, and the system throws most of them away: the runtime sees the
// drops and asks the devices again. Where the system does not report drops,
// it asks once more late in the scan instead.
TEST_F(Loopback, AScanThatLostAnswersAsksAgain)
{
    std::mutex mutex;
    std::condition_variable released;
    bool held = true;
    NetworkRuntime::Options options;
    options.listener.port = replyPort;
    options.listener.receiveBufferBytes = 4096;  // the system's least: a handful of answers
    options.sender.destination = QHostAddress::LocalHost;
    options.sender.port = requestPort;
    options.listenerBeforeDrain = [&] {
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return !held; });
    };
    runtime = std::make_unique<NetworkRuntime>(
        std::make_shared<testing::FakeAdapters>(
            std::vector{testing::Ethernet({Pc.begin(), Pc.end()}, "198.51.100.10", "255.255.255.0")}),
        options);
    const auto release = [&] {
        {
            std::lock_guard lock(mutex);
            held = false;
        }
        released.notify_all();
    };
    QUdpSocket devicePort;
    ASSERT_TRUE(devicePort.bind(QHostAddress::LocalHost, requestPort));
    Start();
    QSignalSpy asked(runtime.get(), &NetworkRuntime::askedAgain);
    runtime->BeginScan(std::chrono::milliseconds(3000));
    for (int i = 0; i < 200; ++i) Send(Scan(i));
    release();

    ASSERT_TRUE(asked.wait(5000));
    const auto recovery = runtime->scanRecovery();
    EXPECT_EQ(recovery.askedAgain, 1);
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return devicePort.hasPendingDatagrams(); }, 5000));
    QByteArray got(static_cast<qsizetype>(devicePort.pendingDatagramSize()), 0);
    devicePort.readDatagram(got.data(), got.size());
    EXPECT_EQ(Bytes(got.begin(), got.end()), BuildScanRequest(Pc));
#if defined(VANTOR_NET_PORTABLE) || defined(_WIN32)  // Windows keeps no drop count either
    EXPECT_FALSE(recovery.dropsKnown);
#else
    EXPECT_TRUE(recovery.dropsKnown);
    EXPECT_GT(recovery.dropped, 0u);
    EXPECT_EQ(recovery.dropped + runtime->stats().received, 200u);
#endif
    runtime->StopNetwork();
}

// A scan with nothing lost sends nothing of its own, and one that has
// ended sends nothing more.
TEST_F(Loopback, AScanWithoutLossesAsksNothingMore)
{
    QUdpSocket devicePort;
    ASSERT_TRUE(devicePort.bind(QHostAddress::LocalHost, requestPort));
    Start();
#if defined(VANTOR_NET_PORTABLE) || defined(_WIN32)  // Windows keeps no drop count either
    GTEST_SKIP() << "without drop reports every scan asks once more";
#endif
    runtime->BeginScan(std::chrono::milliseconds(800));
    for (int i = 0; i < 20; ++i) Send(Scan(i));
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return devices.size() == 20; }, 5000));
    EXPECT_TRUE(vantor::testing::NothingHappensFor(1000, [&] { return devicePort.hasPendingDatagrams(); }));
    EXPECT_EQ(runtime->scanRecovery(), (NetworkRuntime::ScanRecovery{true, 0, 0}));
}

TEST(Runtime, StartFailsWithoutAnEthernetAdapter)
{
    NetworkRuntime runtime(std::make_shared<testing::FakeAdapters>());
    const auto failure = runtime.StartNetwork();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->failure, NetworkFailure::AdapterListUnavailable);
    EXPECT_FALSE(runtime.isRunning());
}

}  // namespace
}  // namespace vantor
