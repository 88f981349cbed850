// SPDX-License-Identifier: Apache-2.0
// The emulator on real sockets. Nothing here sends a datagram from a network
// namespace that has more than loopback: the exchange tests skip themselves
// there, and the program tests start the sim in a namespace of its own.
#include "sim/sim_server.h"

#include <gtest/gtest.h>

#include <QNetworkDatagram>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUdpSocket>

#include "protocol/mac_key.h"
#include "sim/fleet_generator.h"
#include "sim/interface_choice.h"
#include "sim/reply_sender.h"
#include "sim_test_support.h"

namespace vantor::sim {
namespace {

using namespace testing;

std::optional<InterfaceInfo> OnlyLoopback()
{
    std::optional<InterfaceInfo> loopback;
    for (const InterfaceInfo& i : SystemInterfaces()) {
        if (!i.loopback) return std::nullopt;
        if (i.up) loopback = i;
    }
    return loopback;
}

// Everything that arrives on `socket` until `count` datagrams are in (or five
// seconds pass without one).
std::vector<Bytes> ReceiveOn(QUdpSocket& socket, std::size_t count)
{
    std::vector<Bytes> got;
    QSignalSpy ready(&socket, &QUdpSocket::readyRead);
    while (got.size() < count) {
        while (socket.hasPendingDatagrams()) {
            const QByteArray d = socket.receiveDatagram().data();
            got.emplace_back(d.begin(), d.end());
        }
        if (got.size() >= count || !ready.wait(5000)) break;
    }
    return got;
}

SimEngine Engine(std::uint32_t devices, EngineSettings settings = {})
{
    auto fleet = GenerateFleet(devices, 1, Network{Ip("203.0.113.0"), 24});
    return SimEngine(Fleet(std::get<std::vector<SimDevice>>(std::move(fleet)),
                           DhcpPool(Ip("203.0.113.200"), Ip("203.0.113.250"), Ip("255.255.255.0"))),
                     settings);
}

TEST(SimServer, APortInUseIsRefusedWithAClearMessage)
{
    // Binding sends nothing, so this runs in any namespace.
    for (const auto mode :
         {QAbstractSocket::DefaultForPlatform, QAbstractSocket::ShareAddress, QAbstractSocket::DontShareAddress}) {
        SCOPED_TRACE(static_cast<int>(mode));
        QUdpSocket holder;
        ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, 0, mode));
        SimServer server(Engine(1), 1, [](const QByteArray&) {});
        const auto error = server.Start(holder.localPort());
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->startsWith(QString("port %1 is in use by another program").arg(holder.localPort())))
            << error->toStdString();
    }
}

// Whichever way this platform sends (many per system call or one by one),
// replies leave in order across the limits of one call, and one too large to
// ever leave stops the run right there and says why.
TEST(ReplySender, SendsInOrderAndStopsAtOneThatCanNeverLeave)
{
    const auto loopback = OnlyLoopback();
    if (!loopback)
        GTEST_SKIP() << "sends broadcasts: needs a network namespace with nothing but loopback "
                        "(./test.sh, or tools/isolate.sh)";
    QUdpSocket pc;
    ASSERT_TRUE(pc.bind(QHostAddress::AnyIPv4, 0));
    pc.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4 * 1024 * 1024);
    QUdpSocket sim;
    ASSERT_TRUE(sim.bind(QHostAddress::AnyIPv4, 0));
    ReplySender sender(sim, loopback->index);

    std::vector<Bytes> replies;
    for (int i = 0; i < 150; ++i) replies.push_back({static_cast<std::uint8_t>(i), 0xA5});
    replies.push_back(Bytes(70'000, 0x5A));  // more than a UDP datagram can hold
    replies.push_back({0xFF, 0xA5});
    const SendOutcome outcome = sender.Send(replies, pc.localPort());
    EXPECT_EQ(outcome.sent, 150u);
    EXPECT_TRUE(outcome.failurePermanent);
    EXPECT_FALSE(outcome.failure.isEmpty());

    const std::vector<Bytes> got = ReceiveOn(pc, 150);
    ASSERT_EQ(got.size(), 150u);
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], replies[i]) << i;

    // What stopped it is the first of the next call, which goes on from there.
    const SendOutcome rest = sender.Send(std::span(replies).subspan(151), pc.localPort());
    EXPECT_EQ(rest.sent, 1u);
    EXPECT_TRUE(rest.failure.isEmpty());
}

// A PC on loopback: its own port for replies, requests sent straight to the sim.
class LoopbackExchange : public ::testing::Test {
protected:
    void SetUp() override
    {
        loopback_ = OnlyLoopback();
        if (!loopback_)
            GTEST_SKIP() << "sends broadcasts: needs a network namespace with nothing but loopback "
                            "(./test.sh, or tools/isolate.sh)";
        ASSERT_TRUE(pc_.bind(QHostAddress::AnyIPv4, 0));
        pc_.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4 * 1024 * 1024);
    }

    void Serve(SimEngine engine)
    {
        server_ = std::make_unique<SimServer>(std::move(engine), loopback_->index,
                                              [this](const QByteArray& line) { log_ += line; });
        server_->setReplyPort(pc_.localPort());
        ASSERT_FALSE(server_->Start(0));
    }

    void Send(const Bytes& request)
    {
        const QByteArray bytes(reinterpret_cast<const char*>(request.data()), static_cast<qsizetype>(request.size()));
        ASSERT_EQ(pc_.writeDatagram(bytes, QHostAddress::LocalHost, server_->requestPort()), bytes.size());
    }

    std::vector<Bytes> Receive(std::size_t count) { return ReceiveOn(pc_, count); }

    std::optional<InterfaceInfo> loopback_;
    QUdpSocket pc_;
    std::unique_ptr<SimServer> server_;
    QByteArray log_;
};

TEST_F(LoopbackExchange, ScanPingAndLinkTestAcrossTheWire)
{
    Serve(Engine(3));
    // Noise first: the sim must log it and carry on.
    Send({});
    Send({0x02, 0x01});
    Send(Bytes(700, 0xEE));
    Send(BuildScanRequest(Pc));
    const auto scan = Receive(3);
    ASSERT_EQ(scan.size(), 3u);
    QSet<quint64> macs;
    for (const Bytes& reply : scan) {
        const auto decoded = AsPcReads(reply);
        ASSERT_TRUE(std::holds_alternative<ScanDevice>(decoded));
        macs.insert(MacKey(std::get<ScanDevice>(decoded).mac));
    }
    EXPECT_EQ(macs.size(), 3);

    const MacAddress second = server_->engine().fleet().devices()[1].mac;
    Send(BuildPingRequest(Pc, second, Ip("10.1.1.1"), 4, 32));
    const auto ping = Receive(1);
    ASSERT_EQ(ping.size(), 1u);
    const auto pingReply = AsPcReads(ping[0]);
    ASSERT_TRUE(std::holds_alternative<PingReplyResult>(pingReply));
    EXPECT_EQ(std::get<PingReplyResult>(pingReply).device, second);

    Send(BuildLinkTestRequest(Pc, second));
    const auto link = Receive(1);
    ASSERT_EQ(link.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<LinkReplyResult>(AsPcReads(link[0])));

    EXPECT_EQ(log_.count('\n'), 6) << log_.toStdString();  // one line per datagram, noise included
}

TEST_F(LoopbackExchange, SetAddressShowsInTheNextScan)
{
    Serve(Engine(2));
    const MacAddress first = server_->engine().fleet().devices()[0].mac;
    Send(BuildSetAddressRequest(Pc, first, AddressMode::Fixed, Ip("192.168.1.20"), Ip("255.255.255.0")));
    Send(BuildScanRequest(Pc));
    const auto scan = Receive(2);
    ASSERT_EQ(scan.size(), 2u);
    bool moved = false;
    for (const Bytes& reply : scan) {
        const ScanDevice d = std::get<ScanDevice>(AsPcReads(reply));
        if (d.mac == first) moved = d.address == Ip("192.168.1.20");
    }
    EXPECT_TRUE(moved);
}

TEST_F(LoopbackExchange, AFleetAnswersInOneBurstWithItsMalformedCompanions)
{
    Serve(Engine(200, {{0, 0, 0}, 2, 1}));
    Send(BuildScanRequest(Pc));
    const auto got = Receive(600);
    ASSERT_EQ(got.size(), 600u);
    int listed = 0;
    for (const Bytes& reply : got) listed += std::holds_alternative<ScanDevice>(AsPcReads(reply));
    EXPECT_EQ(listed, 200);
}

// The program itself, in a network namespace made for it.
class Program : public ::testing::Test {
protected:
    void SetUp() override
    {
        QProcess probe;
        probe.start("unshare", {"--net", "true"});
        if (!probe.waitForFinished(5000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
            GTEST_SKIP() << "cannot make a network namespace here (needs root or user namespaces)";
        }
        ASSERT_TRUE(dir_.isValid());
    }

    // Started through unshare, whose exec leaves the sim with the process id.
    void StartInOwnNamespace(QProcess& p, const QStringList& simArgs)
    {
        p.start("unshare", QStringList{"--net", "bash", "-c", "ip link set lo up && exec \"$0\" \"$@\"",
                                       QStringLiteral(VANTOR_SIM_PATH)} +
                               simArgs);
        ASSERT_TRUE(p.waitForStarted(5000));
    }

    static bool WaitForStderr(QProcess& p, const QByteArray& text, QByteArray& seen)
    {
        p.setReadChannel(QProcess::StandardError);
        while (!seen.contains(text)) {
            if (!p.waitForReadyRead(10000)) return false;
            seen += p.readAllStandardError();
        }
        return true;
    }

    QTemporaryDir dir_;
};

TEST_F(Program, SecondSimOnThePortEndsWithOneAndSigtermEndsWithZero)
{
    QProcess first;
    StartInOwnNamespace(first, {"--interface", "lo", "--devices", "2", "--log", dir_.filePath("first.log")});
    QByteArray err;
    ASSERT_TRUE(WaitForStderr(first, "requests on UDP port 60000", err)) << err.toStdString();

    QProcess second;
    second.start("nsenter", {QString("--net=/proc/%1/ns/net").arg(first.processId()), QStringLiteral(VANTOR_SIM_PATH),
                             "--interface", "lo", "--log", dir_.filePath("second.log")});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 1);
    EXPECT_TRUE(second.readAllStandardError().contains("port 60000 is in use by another program"));

    first.terminate();
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
}

TEST_F(Program, WhatKeepsItFromRunningEndsItWithOne)
{
    struct Case {
        const char* name;
        QStringList args;
        const char* says;
    } cases[] = {
        // Loopback is only taken when named, and there is nothing else here.
        {"no interface to serve", {"--devices", "2"}, "--interface"},
        {"no such interface", {"--interface", "eth7"}, "no interface eth7"},
        {"log cannot be written",
         {"--interface", "lo", "--log", dir_.filePath("missing/sim.log")},
         "cannot write the log"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess p;
        StartInOwnNamespace(p, c.args);
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitCode(), 1);
        EXPECT_TRUE(p.readAllStandardError().contains(c.says));
    }
}

}  // namespace
}  // namespace vantor::sim
