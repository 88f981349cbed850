// SPDX-License-Identifier: Apache-2.0
#include "sim/sim_engine.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include "protocol/mac_key.h"
#include "sim/fleet_generator.h"
#include "sim_test_support.h"

namespace vantor::sim {
namespace {

using namespace testing;

// Drives SimEngine from a received datagram to the replies it hands out. Receive returns one JSON
// log line and queues the replies, NextDue tells when the next one leaves, and TakeDue removes
// those that are due. The tests pass the time in as plain numbers, so delays are checked without
// waiting. Damaged and random input goes through the same path as valid requests, and one engine
// is often kept over many calls so that a leftover effect of an earlier request can show.
SimEngine MakeEngine(std::vector<SimDevice> devices, EngineSettings settings = {})
{
    return SimEngine(MakeFleet(std::move(devices)), settings);
}

// Besides returning the parsed line, this checks its form, so each test that uses it also verifies
// that one request gives one line of valid JSON. The reception time is fixed at the epoch to make
// the "time" field predictable; nowMs is the separate clock from which delays count.
QJsonObject Receive(SimEngine& engine, const Bytes& bytes, qint64 nowMs = 0)
{
    vantor::testing::ExactBytes exact(bytes);
    const QByteArray line =
        engine.Receive({QDateTime::fromMSecsSinceEpoch(0, Qt::UTC), "198.51.100.2:40000", exact.view()},
                       [nowMs] { return nowMs; });
    EXPECT_TRUE(line.endsWith('\n'));
    EXPECT_EQ(line.count('\n'), 1) << "one request, one line";
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
    return doc.object();
}

// Covers each request type and both address modes. An engine needs Device(1) and Device(2) for the
// addressed requests to find their target.
std::vector<Bytes> EveryRequest()
{
    return {BuildScanRequest(Pc), BuildPingRequest(Pc, Mac(1), Ip("10.1.1.1"), 4, 32), BuildLinkTestRequest(Pc, Mac(1)),
            BuildSetAddressRequest(Pc, Mac(1), AddressMode::Fixed, Ip("192.168.1.20"), Ip("255.255.255.0")),
            BuildSetAddressRequest(Pc, Mac(2), AddressMode::Dhcp, 0, 0)};
}

TEST(SimEngine, EveryTruncationOfEveryRequestIsLoggedAndRefused)
{
    struct Case {
        const char* name;
        Bytes request;
        // Counts the 15-byte head, the elements and a 3-byte end element. A scan has no more than
        // that: 15 + 3 = 18. DHCP adds 3 bytes for the mode, giving 21, and a fixed address
        // another 12 for address and mask, giving 33.
        std::size_t wholeUpTo;  // where its end element ends; any padding behind it may go
    } cases[] = {
        {"scan", BuildScanRequest(Pc), 18},
        {"ping", BuildPingRequest(Pc, Mac(1), Ip("10.1.1.1"), 4, 32), 36},
        {"link test", BuildLinkTestRequest(Pc, Mac(1)), 18},
        {"fixed address",
         BuildSetAddressRequest(Pc, Mac(1), AddressMode::Fixed, Ip("192.168.1.20"), Ip("255.255.255.0")), 33},
        {"dhcp", BuildSetAddressRequest(Pc, Mac(2), AddressMode::Dhcp, 0, 0), 21},
    };
    for (const auto& c : cases) {
        SimEngine engine = MakeEngine({Device(1), Device(2)});
        // Starts with an empty datagram and grows by one byte, so all refused cuts come before the
        // first accepted one.
        for (std::size_t n = 0; n < c.request.size(); ++n) {
            SCOPED_TRACE(std::string(c.name) + " cut to " + std::to_string(n));
            const Bytes cut(c.request.begin(), c.request.begin() + static_cast<std::ptrdiff_t>(n));
            const QJsonObject line = Receive(engine, cut);
            EXPECT_EQ(line["size"].toInt(), static_cast<int>(n));
            EXPECT_EQ(line.contains("error"), n < c.wholeUpTo);
            EXPECT_EQ(line.contains("request"), n >= c.wholeUpTo);
            // Once the end element is whole the request is carried out and may queue replies or
            // move a device in this same engine. The untouched state can therefore only be checked
            // for the shorter cuts.
            if (n < c.wholeUpTo) {
                EXPECT_EQ(engine.waiting(), 0u);
                EXPECT_EQ(engine.fleet().devices()[0].address, Ip("203.0.113.1"));
                EXPECT_EQ(engine.fleet().devices()[1].address, Ip("203.0.113.2"));
            }
        }
    }
}

TEST(SimEngine, RandomAndMutatedBytesNeverUpsetIt)
{
    SimEngine engine = MakeEngine({Device(1), Device(2)}, {{0, 10, 20}, 3, 1});
    // A fixed seed, so a failing run can be repeated.
    QRandomGenerator rng(1234);
    for (int i = 0; i < 5000; ++i) {
        // Lengths run from 0 to 599, so empty datagrams are included.
        Bytes noise(static_cast<std::size_t>(rng.bounded(600)));
        for (auto& b : noise) b = static_cast<std::uint8_t>(rng.generate());
        Receive(engine, noise, i);
    }
    // Valid requests with one byte changed reach deeper into the decoder than noise.
    for (const Bytes& request : EveryRequest()) {
        for (std::size_t at = 0; at < request.size(); ++at) {
            for (int value : {0x00, 0x01, 0x04, 0x7F, 0xFF}) {
                // Starts from the intact request each time, so exactly one position differs from a
                // valid one at most.
                Bytes mutated = request;
                mutated[at] = static_cast<std::uint8_t>(value);
                Receive(engine, mutated);
            }
        }
    }
    // Whatever got queued on the way is still a sendable datagram.
    for (const Bytes& b : engine.TakeDue(1'000'000)) EXPECT_LE(b.size(), 1100u);
}

TEST(SimEngine, LogLinesTellWhatCameAndWhatHappened)
{
    SimEngine engine = MakeEngine({Device(1), Device(2)});
    const QJsonObject ping = Receive(engine, BuildPingRequest(Pc, Mac(1), Ip("10.1.1.1"), 4, 32));
    EXPECT_EQ(ping["time"].toString(), "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(ping["from"].toString(), "198.51.100.2:40000");
    EXPECT_EQ(ping["size"].toInt(), 36);
    EXPECT_EQ(ping["bytes"].toString().left(6), "020120");
    // The opcode is the third byte, logged as a number: 20 in the hex text above is 32 in decimal.
    EXPECT_EQ(ping["opcode"].toInt(), 32);
    EXPECT_EQ(ping["request"].toString(), "ping");
    EXPECT_EQ(ping["sourceMac"].toString(), "02:11:22:33:44:55");
    EXPECT_EQ(ping["destinationMac"].toString(), "02:00:5E:10:00:01");
    EXPECT_EQ(ping["target"].toString(), "10.1.1.1");
    EXPECT_EQ(ping["count"].toInt(), 4);
    EXPECT_EQ(ping["pingSize"].toInt(), 32);
    EXPECT_EQ(ping["replies"].toInt(), 1);

    const QJsonObject set = Receive(
        engine, BuildSetAddressRequest(Pc, Mac(2), AddressMode::Fixed, Ip("192.168.1.20"), Ip("255.255.255.0")));
    EXPECT_EQ(set["request"].toString(), "set-address");
    // A set-address request gets no reply datagram; its effect is reported under "applied"
    // instead.
    EXPECT_EQ(set["replies"].toInt(), 0);
    const QJsonObject applied = set["applied"].toObject();
    EXPECT_EQ(applied["device"].toString(), "02:00:5E:10:00:02");
    EXPECT_EQ(applied["mode"].toString(), "fixed");
    EXPECT_EQ(applied["address"].toString(), "192.168.1.20");
    EXPECT_EQ(applied["mask"].toString(), "255.255.255.0");

    // No device 9 exists in this engine, so the request is well formed but ignored, which the log
    // keeps apart from an "error".
    const QJsonObject nobody = Receive(engine, BuildLinkTestRequest(Pc, Mac(9)));
    EXPECT_EQ(nobody["replies"].toInt(), 0);
    EXPECT_FALSE(nobody["ignored"].toString().isEmpty());

    Bytes reply = BuildScanRequest(Pc);
    // Byte 1 holds the direction. Turning it around makes a scan request look like a reply, which
    // the engine must refuse while still logging its bytes.
    reply[1] = DirectionReply;
    const QJsonObject refused = Receive(engine, reply);
    EXPECT_FALSE(refused["error"].toString().isEmpty());
    EXPECT_EQ(refused["bytes"].toString(), "020000021122334455ffffffffffffff0100");

    const QJsonObject huge = Receive(engine, Bytes(5000, 0xAB));
    EXPECT_EQ(huge["size"].toInt(), 5000);
    // Each byte takes two hex digits. Only the first LoggedBytesLimit bytes are written, while
    // "size" still gives the full 5000.
    EXPECT_EQ(huge["bytes"].toString().size(), 2 * LoggedBytesLimit);
    EXPECT_TRUE(huge["bytesCut"].toBool());
}

TEST(SimEngine, PasswordsNeverReachTheLog)
{
    std::vector<SimDevice> devices{Device(1), Device(2)};
    devices[0].password = "Zebra-Secret-1";
    devices[1].password = "Zebra-Secret-2";
    SimEngine engine = MakeEngine(devices);
    for (const Bytes& request : EveryRequest()) {
        // Calls the engine directly, because the Receive helper returns a parsed object and this
        // test has to search the raw line.
        vantor::testing::ExactBytes exact(request);
        const QByteArray line = engine.Receive({QDateTime::currentDateTimeUtc(), "x:1", exact.view()}, [] { return qint64{0}; });
        EXPECT_FALSE(line.contains("Zebra")) << line.toStdString();
        // The log writes datagrams as hex, so a password could also appear in that form. toHex
        // gives lower-case digits, hence the line is lowered before the search.
        EXPECT_FALSE(line.toLower().contains(QByteArray("Zebra").toHex())) << line.toStdString();
    }
}

TEST(SimEngine, RepliesWaitForTheirDelay)
{
    SimDevice slow = Device(2);
    slow.delayMs = 300;
    SimEngine engine = MakeEngine({Device(1), slow}, {{50, 0, 0}, 0, 1});
    // Received at 1000, device 1 is due at 1000 + 50 = 1050, and device 2 with its own delay at
    // 1000 + 300 = 1300.
    Receive(engine, BuildScanRequest(Pc), 1000);
    EXPECT_EQ(engine.NextDue(), 1050);
    EXPECT_TRUE(engine.TakeDue(1049).empty());
    const auto first = engine.TakeDue(1050);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(std::get<ScanDevice>(AsPcReads(first[0])).mac, Mac(1));
    EXPECT_EQ(engine.NextDue(), 1300);
    EXPECT_EQ(std::get<ScanDevice>(AsPcReads(engine.TakeDue(1300).at(0))).mac, Mac(2));
}

TEST(SimEngine, MalformedRepliesGoJustBeforeTheRealOne)
{
    SimEngine engine = MakeEngine({Device(1)}, {{}, 3, 1});
    const QJsonObject line = Receive(engine, BuildPingRequest(Pc, Mac(1), Ip("10.1.1.1"), 4, 32));
    // "replies" counts the real reply only; its three broken companions are counted apart, which
    // makes four datagrams in the queue.
    EXPECT_EQ(line["replies"].toInt(), 1);
    EXPECT_EQ(line["malformed"].toInt(), 3);
    const auto sent = engine.TakeDue(0);
    ASSERT_EQ(sent.size(), 4u);
    // Order matters here: the first three must be dropped by the PC and the real reply must come
    // last.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(std::holds_alternative<DropReason>(AsPcReads(sent[i]))) << i;
    EXPECT_TRUE(std::holds_alternative<PingReplyResult>(AsPcReads(sent[3])));
}

TEST(SimEngine, LostRepliesAreCountedNotSent)
{
    SimEngine engine = MakeEngine({Device(1), Device(2), Device(3)}, {{0, 0, 100}, 2, 1});
    const QJsonObject line = Receive(engine, BuildScanRequest(Pc));
    EXPECT_EQ(line["replies"].toInt(), 0);
    // One loss is counted for each of the three scan replies, and the two broken copies configured
    // per reply are not added to it.
    EXPECT_EQ(line["lost"].toInt(), 3);
    EXPECT_FALSE(line.contains("malformed"));  // a lost reply takes its companions with it
    EXPECT_EQ(engine.waiting(), 0u);
}

TEST(SimEngine, TenThousandDevicesWithJitterAllAnswerInDueOrder)
{
    auto devices = GenerateFleet(10000, 3, Network{Ip("198.18.0.0"), 15});
    ASSERT_TRUE(std::holds_alternative<std::vector<SimDevice>>(devices));
    SimEngine engine(Fleet(std::get<std::vector<SimDevice>>(std::move(devices)),
                           DhcpPool(Ip("198.19.0.0"), Ip("198.19.255.254"), Ip("255.254.0.0"))),
                     {{0, 100, 0}, 0, 3});
    // Received at time 0 with up to 100 ms of jitter, so the due times lie between 0 and 100. The
    // count covers replies queued, before any has left.
    EXPECT_EQ(Receive(engine, BuildScanRequest(Pc))["replies"].toInt(), 10000);

    QSet<quint64> seen;
    // Steps through each millisecond up to and including 100, the latest possible due time.
    // Stopping at 99 would leave replies behind.
    for (qint64 now = 0; now <= 100; ++now) {
        for (const Bytes& reply : engine.TakeDue(now)) {
            const auto decoded = AsPcReads(reply);
            ASSERT_TRUE(std::holds_alternative<ScanDevice>(decoded));
            seen.insert(MacKey(std::get<ScanDevice>(decoded).mac));
        }
        // With 10,000 replies over 101 possible delays, about 99 are expected at 100 ms, so the
        // queue must not run empty earlier.
        if (now < 100) {
            EXPECT_GT(engine.waiting(), 0u) << "jitter spreads the replies over 0-100 ms";
        }
    }
    // Collecting MACs in a set means that 10,000 entries stand for 10,000 different devices; a
    // repeated reply could not make up for a missing one.
    EXPECT_EQ(seen.size(), 10000);
    EXPECT_EQ(engine.waiting(), 0u);
}

}  // namespace
}  // namespace vantor::sim
