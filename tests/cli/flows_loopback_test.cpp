// SPDX-License-Identifier: Apache-2.0
// Whole commands, run as the program runs them, against the emulator's
// devices on loopback: requests go by unicast to 127.0.0.1, so nothing leaves the
// machine wherever the test runs.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "fake_prompt.h"
#include "loopback_sim.h"
#include "protocol/address_rules.h"
#include "support/fake_adapters.h"
#include "support/free_port.h"
#include "support/wait.h"

namespace vantor::cli {
namespace {

using testing::FakePrompt;
using testing::LoopbackDevice;
using testing::LoopbackSim;

// The 0x02 in the first byte sets the locally administered bit, so these addresses lie outside the
// vendors' assigned ranges. Pc ends up in the fake adapter below, and the ping test expects it
// back as the source MAC of the request.
const MacAddress Pc{0x02, 0x11, 0x22, 0x33, 0x44, 0x55};
const MacAddress Dock{0x02, 0x00, 0x5E, 0x10, 0x00, 0x01};
const MacAddress Yard{0x02, 0x00, 0x5E, 0x10, 0x00, 0x02};
const MacAddress Mute{0x02, 0x00, 0x5E, 0x10, 0x00, 0x03};    // answers scans only
const MacAddress Stuck{0x02, 0x00, 0x5E, 0x10, 0x00, 0x04};   // ignores a new address

// The result of the parse is dereferenced unchecked, so the text must be a valid dotted quad. Use
// it for literals in the tests, not for input that may fail to parse.
AddressValue Quad(const char* text)
{
    return *ParseDottedQuad(text);
}

// The order is part of the contract: tests reach Dock, Mute and Stuck by index 0, 2 and 3, and the
// scan tests expect the answers in this order. Each call builds new devices, so a test can alter
// its copy and hand it to fleet.Reset without touching what TearDown compares against.
std::vector<sim::SimDevice> Fleet()
{
    // After the MAC and the address come the name, firmware version, serial number and password.
    // The scan test reads these same values back from the JSON.
    auto dock = LoopbackDevice(Dock, Quad("203.0.113.10"), "Dock 4", "2.4.1", "QX-000123", "dock-Secret-1");
    dock.link.firstText = "inet addr:203";
    dock.link.secondText = "second";
    // Counting up from 1 gives each counter its own value, so two swapped fields in the link
    // report cannot go unnoticed: RX packets must show 1, TX packets 6 and txqueuelen 12.
    for (std::size_t i = 0; i < dock.link.counters.size(); ++i) dock.link.counters[i] = static_cast<std::uint32_t>(i + 1);
    auto yard = LoopbackDevice(Yard, Quad("10.0.0.1"), "Yard", "1.0.0", "QX-100002", "yard-Secret-2");
    // This makes Yard the device whose link test answers "wireless connection fails".
    yard.link.ready = false;
    auto mute = LoopbackDevice(Mute, Quad("192.168.1.250"), "Mute", "1.0.0", "QX-3", "mute-Secret-3");
    // This silences the ping only. The link test to Mute is dropped by Unheard, so both settings
    // are needed for a device that answers nothing but scans.
    mute.ping.kind = sim::PingBehaviour::Kind::Silent;
    // The empty password is deliberate input for two tests: an empty line on standard input must
    // match it, while leaving the prompt must not. TearDown has to skip it.
    auto stuck = LoopbackDevice(Stuck, Quad("198.18.4.4"), "Stuck", "1.0.0", "QX-4", "");
    return {dock, yard, mute, stuck};
}

// What the emulator's devices do not do: Mute takes a link test and never
// answers it, Stuck takes a new address and keeps its old one.
bool Unheard(const DecodedRequest& r)
{
    // Matching on opcode and destination together leaves the devices' other requests alone, so
    // both still answer scans. A dropped request is still recorded: the unconfirmed-change test
    // counts one set-address request to Stuck.
    return (r.opcode == Opcode::LinkTestRequest && r.destinationMac == Mute) ||
           (r.opcode == Opcode::SetAddressRequest && r.destinationMac == Stuck);
}

// GoogleTest builds a new fixture for each test, so ports, devices, prompt and collected output
// start fresh. A test usually calls Run, checks the exit code and the text, then calls Settle
// before it counts what the fleet received.
class Flows : public ::testing::Test {
protected:
    Flows()
    {
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function with a
        // void value, which a constructor does not allow.
        EXPECT_TRUE(fleet.isBound());
        fleet.setUnheard(Unheard);
    }

    // Runs one command to its end and returns its exit code. The words leave out the program name,
    // input stands for the whole of standard input, and adapters replaces the PC's adapter list;
    // an empty list makes the network fail to start.
    int Run(const QStringList& words, const std::string& input = {}, std::vector<AdapterInfo> adapters = {PcAdapter()})
    {
        // Both streams are emptied first, so after several runs in one test out and err hold the
        // text of the last command alone.
        out.str({});
        err.str({});
        std::istringstream in(input);
        // RunCli gets a factory, not a finished network. The lambda copies the adapters but reads
        // the ports through this, so it must not outlive the fixture. The ports mirror the
        // fleet's: commands send to requestPort, where the fleet listens, and hear answers on
        // replyPort.
        Environment env{out, err, in, prompt, [this, adapters] {
                            NetworkRuntime::Options options;
                            options.listener.port = replyPort;
                            options.sender.destination = QHostAddress::LocalHost;
                            options.sender.port = requestPort;
                            return std::make_unique<NetworkRuntime>(
                                std::make_shared<vantor::testing::FakeAdapters>(adapters), options);
                        }};
        const int code = RunCli(QStringList{QStringLiteral("vantor-cli")} + words, env);
        // Since the streams are emptied at the next run, their text is gathered here for the
        // password check in TearDown.
        allOutput += out.str() + err.str();
        return code;
    }

    // The address given here is the one the address-in-use test expects to be refused as the PC's
    // own.
    static AdapterInfo PcAdapter()
    {
        return vantor::testing::Ethernet({Pc.begin(), Pc.end()}, "198.51.100.10", "255.255.255.0");
    }

    // Everything the CLI sent has reached the fleet once a datagram sent
    // after it has: loopback queues each datagram as it is sent. Counted, as
    // the last datagram may be an earlier settling one.
    void Settle()
    {
        // The marker is no valid request, so the fleet records it without it adding to the count
        // of any opcode. It does add one to the size of fleet.received(), which some tests allow
        // for.
        const QByteArray marker("settle");
        // The list is copied into a local first, so that begin and end belong to the same
        // container while the fleet may go on receiving.
        const auto markers = [&] {
            const auto received = fleet.received();
            return std::count(received.begin(), received.end(), marker);
        };
        // Taken before the marker is sent. On a second call in one test this is 1, and the wait
        // ends when the count reaches 2; waiting for just any marker would end at once on the old
        // one.
        const auto before = markers();
        QUdpSocket s;
        s.writeDatagram(marker, QHostAddress::LocalHost, requestPort);
        // A failed ASSERT leaves Settle only. The test is marked as failed but runs on from the
        // line after the call.
        ASSERT_TRUE(vantor::testing::WaitUntil([&] { return markers() > before; }, 5000));
    }

    // Runs after each test and searches everything its commands printed, on both streams, for each
    // device's password. A new test is covered without code of its own as long as it goes through
    // Run.
    void TearDown() override
    {
        for (const sim::SimDevice& d : Fleet()) {
            // Searching for an empty string succeeds at position 0, so Stuck's empty password
            // would fail every test.
            if (d.password.empty()) continue;
            EXPECT_EQ(allOutput.find(d.password), std::string::npos) << "a password was shown";
        }
    }

    // Members are initialised in the order they are declared, and fleet reads both ports in its
    // initialiser. They must stay above it.
    quint16 replyPort = vantor::testing::FreeUdpPort();
    quint16 requestPort = vantor::testing::FreeUdpPort();
    LoopbackSim fleet{requestPort, replyPort, Fleet()};
    FakePrompt prompt;
    std::ostringstream out;
    std::ostringstream err;
    std::string allOutput;
};

TEST_F(Flows, ScanListsEachDeviceOnceInArrivalOrder)
{
    // Two requests can bring two answers from one device, so the exact size of four below also
    // shows that repeated answers are merged.
    ASSERT_EQ(Run({"scan", "--timeout", "0.8", "--format", "json"}), exit_code::Success);
    Settle();
    EXPECT_EQ(fleet.CountOf(Opcode::ScanRequest), 2u) << "the scan request goes out twice";
    EXPECT_EQ(err.str(), "");

    const auto devices = QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).array();
    ASSERT_EQ(devices.size(), 4);
    const auto dock = devices.at(0).toObject();
    EXPECT_EQ(dock.value("ip").toString(), "203.0.113.10");
    EXPECT_EQ(dock.value("name").toString(), "Dock 4");
    EXPECT_EQ(dock.value("mac").toString(), "02:00:5E:10:00:01");
    EXPECT_EQ(dock.value("firmware").toString(), "2.4.1");
    EXPECT_EQ(dock.value("serial").toString(), "QX-000123");
    // Five keys are exactly the five fields read above. A further field, such as the password,
    // would fail here.
    EXPECT_EQ(dock.keys().size(), 5);
    const QStringList order{"02:00:5E:10:00:01", "02:00:5E:10:00:02", "02:00:5E:10:00:03", "02:00:5E:10:00:04"};
    for (int i = 0; i < devices.size(); ++i) EXPECT_EQ(devices.at(i).toObject().value("mac").toString(), order[i]);
}

TEST_F(Flows, VersionOfOneDevice)
{
    // The MAC is typed in lower case with hyphens and comes back in upper case with colons, so
    // this covers the parsing of the other notation too.
    ASSERT_EQ(Run({"version", "02-00-5e-10-00-01"}), exit_code::Success);
    EXPECT_EQ(out.str(),
              "Firmware version        2.4.1\n"
              "Internal serial number  QX-000123\n"
              "MAC address             02:00:5E:10:00:01\n");
    Settle();
    // A full scan sends two requests, as the scan test shows. A count of 1 after settling means
    // the second was never sent.
    EXPECT_EQ(fleet.CountOf(Opcode::ScanRequest), 1u) << "the search ends when the device answers";
}

TEST_F(Flows, UnknownMacIsExitThree)
{
    // For version, --timeout limits the search itself. The other three commands have a separate
    // --scan-timeout for it, because their --timeout limits the wait for the device's answer.
    for (const QStringList& words :
         {QStringList{"version", "02:00:5E:99:99:99", "--timeout", "0.4"},
          QStringList{"ping", "02:00:5E:99:99:99", "10.0.0.9", "--scan-timeout", "0.4"},
          QStringList{"link", "02:00:5E:99:99:99", "--scan-timeout", "0.4"},
          QStringList{"set-ip", "02:00:5E:99:99:99", "--dhcp", "--password-stdin", "--scan-timeout", "0.4"}}) {
        SCOPED_TRACE(words.join(' ').toStdString());
        // All four get the same input, though only set-ip is told to read a password. The search
        // fails for set-ip with the same message as for the rest, so the wrong password is never
        // reported.
        EXPECT_EQ(Run(words, "pw\n"), exit_code::NotFound);
        EXPECT_EQ(out.str(), "");
        // The fake PC's one adapter is down: the diagnosis names that after the search.
        EXPECT_EQ(err.str(), "vantor-cli: no device with MAC 02:00:5E:99:99:99 answered the scan within 0.4 s\n"
                             "vantor-cli: no adapter is up\n"
                             "fix: bring up the adapter cabled to the devices' switch (Linux: sudo ip link set NAME "
                             "up) (vantor-cli doctor tells more)\n");
    }
    Settle();
    // The one datagram taken off is the marker from the single Settle call above. Another Settle
    // in this test would need the number changed.
    EXPECT_EQ(fleet.CountOf(Opcode::ScanRequest), fleet.received().size() - 1) << "nothing but scans was sent";
}

TEST_F(Flows, PingAsksTheDeviceAndPrintsItsAnswer)
{
    ASSERT_EQ(Run({"ping", "02:00:5E:10:00:01", "10.9.8.7", "--count", "3", "--size", "64"}), exit_code::Success);
    EXPECT_EQ(out.str(), "3 packets received\n");
    Settle();
    // The loop below skips whatever is not a ping request, so without this assertion it would pass
    // when no ping was sent at all.
    ASSERT_EQ(fleet.CountOf(Opcode::PingRequest), 1u);
    for (const QByteArray& d : fleet.received()) {
        const auto r = DecodeRequest(ByteView(reinterpret_cast<const std::uint8_t*>(d.constData()),
                                              static_cast<std::size_t>(d.size())));
        // get_if gives null when the datagram did not decode to a request, as with the settling
        // marker. The scan that found the device does decode, and is skipped by its opcode.
        const auto* request = std::get_if<DecodedRequest>(&r);
        if (!request || request->opcode != Opcode::PingRequest) continue;
        EXPECT_EQ(request->destinationMac, Dock);
        EXPECT_EQ(request->sourceMac, Pc);
        EXPECT_EQ(request->address, 0x0A090807u);
        EXPECT_EQ(request->pingCount, 3u);
        EXPECT_EQ(request->pingSize, 64u);
    }
}

TEST_F(Flows, DeviceThatNeverAnswersIsExitFour)
{
    // The scan finds Mute in both runs, so the exit code is NoAnswer and not NotFound. The ping
    // goes unanswered through its Silent setting, the link test through Unheard.
    EXPECT_EQ(Run({"ping", "02:00:5E:10:00:03", "10.0.0.1", "--timeout", "0.3"}), exit_code::NoAnswer);
    EXPECT_EQ(err.str(), "vantor-cli: 02:00:5E:10:00:03 did not answer the ping test within 0.3 s\n");
    EXPECT_EQ(Run({"link", "02:00:5E:10:00:03", "--timeout", "0.3"}), exit_code::NoAnswer);
    EXPECT_EQ(err.str(), "vantor-cli: 02:00:5E:10:00:03 did not answer the link test within 0.3 s\n");
    EXPECT_EQ(out.str(), "");
}

// An answer came, but it could not be read: the message says so rather than
// that the device was silent.
TEST_F(Flows, UnreadableAnswerIsToldApart)
{
    // Mute answers its ping with a count reply cut one byte short.
    auto answering = Fleet();
    // Index 2 is Mute. It has to answer the ping here, or there would be no reply to cut short.
    answering[2].ping.kind = sim::PingBehaviour::Kind::AllReceived;
    fleet.Reset(answering);
    fleet.setSpoil([](Bytes& reply) {
        // The byte at index 2 is compared with the opcode, after a check that the reply is long
        // enough to have one. Scan replies must pass uncut, otherwise the device would not be
        // found and the command would end before the ping.
        if (reply.size() > 2 && reply[2] == static_cast<std::uint8_t>(Opcode::PingReply)) reply.pop_back();
    });
    EXPECT_EQ(Run({"ping", "02:00:5E:10:00:03", "10.0.0.1", "--timeout", "1.5"}), exit_code::NoAnswer);
    EXPECT_EQ(err.str(), "vantor-cli: no readable answer to the ping test came from 02:00:5E:10:00:03 within 1.5 s: "
                         "1 answer came in but could not be read\n");
}

TEST_F(Flows, LinkReadyAndFailing)
{
    ASSERT_EQ(Run({"link", "02:00:5E:10:00:01", "--format", "json"}), exit_code::Success);
    const auto ready = QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).object();
    EXPECT_EQ(ready.value("status").toString(), "wireless connection is ready");
    // The default of false makes a missing key, or one that is not a boolean, fail as well.
    EXPECT_EQ(ready.value("ready").toBool(false), true);
    // The counters appear in the order Fleet numbered them: 1 to 5 for RX, 6 to 10 for TX, then 11
    // and 12. Dock's two texts stand on the second and the last line, and no line break follows
    // the last.
    EXPECT_EQ(ready.value("report").toString(),
              "Link encap:Ethernet  HWaddr 02:00:5E:10:00:01\n"
              "inet addr:203\n"
              "RX packets:1 errors:2 dropped:3 overruns:4 frame:5\n"
              "TX packets:6 errors:7 dropped:8 overruns:9 carrier:10\n"
              "collisions:11 txqueuelen:12\n"
              "second");

    ASSERT_EQ(Run({"link", "02:00:5E:10:00:02"}), exit_code::Success) << "a failing link is an answer";
    EXPECT_EQ(out.str(), "wireless connection fails\n");
}

TEST_F(Flows, WrongPasswordSendsNothing)
{
    // The input differs from Dock's password in the case of one letter only, so a comparison that
    // ignores case would let it through.
    EXPECT_EQ(Run({"set-ip", "02:00:5E:10:00:01", "--scan-timeout", "0.5", "--address", "203.0.113.77", "--mask", "255.255.255.0",
                   "--password-stdin"},
                  "dock-secret-1\n"),
              exit_code::WrongPassword)
        << "the comparison is case-sensitive";
    EXPECT_EQ(err.str(), "vantor-cli: The Password is incorrect.\n");
    EXPECT_EQ(out.str(), "");

    prompt.answer = {PromptAnswer::Kind::Cancelled, {}};
    EXPECT_EQ(Run({"set-ip", "02:00:5E:10:00:01", "--scan-timeout", "0.5", "--dhcp"}), exit_code::WrongPassword)
        << "leaving the prompt counts as a wrong password";
    // One entry proves two things: this run asked once, and the run before it, with
    // --password-stdin, did not ask at all.
    EXPECT_EQ(prompt.asked, std::vector<std::string>{"Password for 02:00:5E:10:00:01: "});

    prompt.answer = {PromptAnswer::Kind::NoTerminal, {}};
    // The scans of the two earlier runs must have arrived before the size is taken, or a late one
    // would pass for a datagram of the next command.
    Settle();
    const std::size_t before = fleet.received().size();
    EXPECT_EQ(Run({"set-ip", "02:00:5E:10:00:01", "--scan-timeout", "0.5", "--dhcp"}), exit_code::Usage);
    EXPECT_EQ(err.str(),
              "vantor-cli: there is no terminal to ask for the password on; give it as one line of standard input "
              "with --password-stdin\n");
    // Loopback keeps the order: a scan sent by the command would come before this.
    QUdpSocket marker;
    marker.writeDatagram(QByteArray("after"), QHostAddress::LocalHost, requestPort);
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return fleet.received().size() > before; }, 5000));
    EXPECT_EQ(fleet.received().back(), QByteArray("after")) << "settled before the scan: nothing was sent";

    // Input that ends with no line at all is a usage error. It is not the same as an empty line,
    // which counts as an empty password and matches Stuck's.
    EXPECT_EQ(Run({"set-ip", "02:00:5E:10:00:01", "--scan-timeout", "0.5", "--dhcp", "--password-stdin"}, ""), exit_code::Usage);
    EXPECT_EQ(err.str(), "vantor-cli: --password-stdin: standard input ended before a line with the password\n");

    Settle();
    // This covers all four runs above. The line after it checks the emulated device itself, whose
    // address must not have moved.
    EXPECT_EQ(fleet.CountOf(Opcode::SetAddressRequest), 0u);
    EXPECT_EQ(fleet.devices()[0].address, Quad("203.0.113.10"));
}

TEST_F(Flows, RightPasswordMovesTheDeviceAndIsConfirmed)
{
    // The line ends in a carriage return and a line feed, and the password still matches, so both
    // are removed before the comparison.
    ASSERT_EQ(Run({"set-ip", "02:00:5E:10:00:01", "--scan-timeout", "0.5", "--address", "203.0.113.77", "--mask", "255.255.255.0",
                   "--password-stdin"},
                  "dock-Secret-1\r\n"),
              exit_code::Success)
        << err.str();
    EXPECT_EQ(out.str(), "02:00:5E:10:00:01 now answers at its new fixed address 203.0.113.77.\n");
    EXPECT_EQ(fleet.devices()[0].address, Quad("203.0.113.77"));

    // Without --password-stdin the password comes from the prompt, so the two halves of this test
    // cover both ways in.
    prompt.answer = {PromptAnswer::Kind::Typed, "yard-Secret-2"};
    ASSERT_EQ(Run({"set-ip", "02:00:5E:10:00:02", "--scan-timeout", "0.5", "--dhcp", "--format", "json"}), exit_code::Success) << err.str();
    EXPECT_EQ(out.str(), "{\"mac\": \"02:00:5E:10:00:02\", \"mode\": \"dhcp\", \"address\": \"198.19.0.1\", "
                         "\"previous\": \"10.0.0.1\", \"changed\": true}\n");

    Settle();
    EXPECT_EQ(fleet.CountOf(Opcode::SetAddressRequest), 2u) << "one request per command";
}

// Ctrl-D at the prompt is a refusal, also for a device whose password is
// empty, which an empty line would match.
TEST_F(Flows, LeavingThePromptSendsNothingWhateverThePassword)
{
    // Stuck's password is empty, so a cancelled prompt treated as an empty answer would match and
    // send the change. The kind of the answer has to decide, not its text.
    prompt.answer = {PromptAnswer::Kind::Cancelled, {}};
    EXPECT_EQ(Run({"set-ip", "02:00:5E:10:00:04", "--scan-timeout", "0.5", "--address", "198.18.4.5", "--mask", "255.255.255.0"}),
              exit_code::WrongPassword);
    EXPECT_EQ(err.str(), "vantor-cli: no password was given; nothing was sent\n");
    EXPECT_EQ(out.str(), "");
    Settle();
    EXPECT_EQ(fleet.CountOf(Opcode::SetAddressRequest), 0u);
}

// A terminal as standard input would echo the password: it is asked for as
// the prompt asks, and standard input is not read.
TEST_F(Flows, PasswordFromATerminalOnStandardInputIsAskedWithoutEcho)
{
    // With the terminal flag set, --password-stdin leads to the prompt. The text on standard input
    // is not Dock's password, so success is possible only if the typed answer was used.
    prompt.inputIsTerminal = true;
    prompt.answer = {PromptAnswer::Kind::Typed, "dock-Secret-1"};
    EXPECT_EQ(Run({"set-ip", "02:00:5E:10:00:01", "--scan-timeout", "0.5", "--address", "203.0.113.78", "--mask", "255.255.255.0",
                   "--password-stdin"},
                  "not-read\n"),
              exit_code::Success)
        << err.str();
    EXPECT_EQ(prompt.asked, std::vector<std::string>{"Password for 02:00:5E:10:00:01: "});
}

TEST_F(Flows, JsonLinesScanPrintsEachDeviceOnce)
{
    ASSERT_EQ(Run({"scan", "--timeout", "0.8", "--format", "jsonl"}), exit_code::Success);
    // Each line must parse as an object of its own. The output ends in a line break, and
    // SkipEmptyParts drops the empty piece after it.
    const QStringList lines = QString::fromStdString(out.str()).split('\n', Qt::SkipEmptyParts);
    QStringList macs;
    for (const QString& line : lines) {
        QJsonParseError error{};
        const QJsonObject device = QJsonDocument::fromJson(line.toUtf8(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        EXPECT_EQ(device.keys().size(), 5);
        macs << device.value("mac").toString();
    }
    EXPECT_EQ(macs, (QStringList{"02:00:5E:10:00:01", "02:00:5E:10:00:02", "02:00:5E:10:00:03", "02:00:5E:10:00:04"}));
    EXPECT_EQ(err.str(), "") << "no progress where standard error is not a terminal";
}

// --output: the data reaches the file in UTF-8 and nothing reaches standard
// output. A whole result replaces the file at once; a command that prints
// none leaves it as it was, and leaves nothing beside it; jsonl adds its
// lines; a file that cannot be written is exit 6 before anything is sent.
TEST_F(Flows, OutputFileIsWholeOrAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString list = dir.filePath("devices.json");
    // A file that cannot be opened reads as "(missing)", so it is never mistaken for an empty one.
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    };
    {
        QFile old(list);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // If the new list were written over the start of this text, the rest would remain behind
        // it. The parse would then fail and give an empty array, not one of four.
        old.write("an older and much longer list that must not show through\n");
    }

    ASSERT_EQ(Run({"scan", "--timeout", "0.8", "--format", "json", "--output", list}), exit_code::Success);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "");
    const QByteArray scanned = read(list);
    EXPECT_EQ(QJsonDocument::fromJson(scanned).array().size(), 4) << scanned.toStdString();

    EXPECT_EQ(Run({"version", "02:00:5E:99:99:99", "--timeout", "0.4", "--output", list}), exit_code::NotFound);
    EXPECT_EQ(read(list), scanned) << "no result: the file stays as it was";
    // The folder must hold the one file and nothing more, so a temporary file left by the failed
    // command would show here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"devices.json"}) << "nothing left beside it";

    const QString lines = dir.filePath("devices.jsonl");
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(Run({"scan", "--timeout", "0.8", "--format", "jsonl", "--output", lines}), exit_code::Success);
    }
    // Two runs with four devices each give eight lines. Replacing the file would leave four.
    EXPECT_EQ(read(lines).count('\n'), 8) << "each run's lines added to the last one's";

    // Late scans from the runs above have to be counted now, or they would look like scans sent by
    // the failing command.
    Settle();
    const std::size_t scans = fleet.CountOf(Opcode::ScanRequest);
    // The folder "missing" does not exist, so the file cannot be created there.
    const QString nowhere = dir.filePath("missing/devices.csv");
    EXPECT_EQ(Run({"scan", "--timeout", "0.4", "--output", nowhere}), exit_code::OutputFailed);
    // Only the start of the message is compared; what follows the path is left open.
    EXPECT_TRUE(QString::fromStdString(err.str()).startsWith("vantor-cli: cannot write " + QDir::toNativeSeparators(nowhere)))
        << err.str();
    Settle();
    EXPECT_EQ(fleet.CountOf(Opcode::ScanRequest), scans) << "nothing was sent";
    EXPECT_FALSE(QFile::exists(nowhere));
}

// The device reports an empty password, which an empty line matches; it then
// keeps its old address.
TEST_F(Flows, UnconfirmedChangeIsExitFourAndSaysWhatTheDeviceReports)
{
    // The request leaves the command but Unheard keeps it from Stuck, so later scans still show
    // 198.18.4.4. The command waits out its 1.5 s for the new address and then reports the old
    // one.
    ASSERT_EQ(Run({"set-ip", "02:00:5E:10:00:04", "--scan-timeout", "0.5", "--address", "198.18.4.5", "--mask", "255.255.255.0",
                   "--password-stdin", "--timeout", "1.5"},
                  "\n"),
              exit_code::NoAnswer);
    EXPECT_EQ(err.str(),
              "vantor-cli: the set-address request was sent, but 02:00:5E:10:00:04 did not report 198.18.4.5 within "
              "1.5 s; it still reports 198.18.4.4\n");
    Settle();
    EXPECT_EQ(fleet.CountOf(Opcode::SetAddressRequest), 1u);
}

// A cloned configuration: Stuck answers with Dock's MAC. The list keeps the
// MAC once; a new address for it would reach both, so none is sent.
TEST_F(Flows, TwoDevicesWithOneMacAreNamedAndNotReaddressed)
{
    auto cloned = Fleet();
    // From here on index 3 answers to Dock's MAC but keeps its own name, address and serial
    // number, which is how the message can tell the two apart.
    cloned[3].mac = Dock;
    fleet.Reset(cloned);
    // This part is the same in each message below; only the ending differs by command, so it is
    // written once.
    const std::string clash = "vantor-cli: 2 devices answer as 02:00:5E:10:00:01: Dock 4 at 203.0.113.10 (serial "
                              "QX-000123), Stuck at 198.18.4.4 (serial QX-4)";

    ASSERT_EQ(Run({"scan", "--timeout", "0.8", "--format", "json"}), exit_code::Success);
    const auto devices = QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).array();
    // Four devices answer and two of them share a MAC, which leaves three entries.
    ASSERT_EQ(devices.size(), 3) << "the MAC is listed once";
    EXPECT_EQ(devices.at(0).toObject().value("ip").toString(), "203.0.113.10") << "by its first answer";
    EXPECT_EQ(err.str(), clash + "\n");

    // The second case adds --force, which lifts the refusal for an address in use but not this
    // one. The input is Dock's right password, so the refusal cannot come from the password.
    for (const QStringList& words : {QStringList{"set-ip", "02:00:5E:10:00:01", "--dhcp", "--password-stdin"},
                                     QStringList{"set-ip", "02:00:5E:10:00:01", "--address", "203.0.113.50", "--mask",
                                                 "255.255.255.0", "--password-stdin", "--force"}}) {
        SCOPED_TRACE(words.join(' ').toStdString());
        EXPECT_EQ(Run(words + QStringList{"--scan-timeout", "0.5"}, "dock-Secret-1\n"), exit_code::Usage);
        EXPECT_EQ(err.str(), clash + "; a request to this MAC reaches every one of them, so nothing was sent\n");
        EXPECT_EQ(out.str(), "");
    }
    Settle();
    EXPECT_EQ(fleet.CountOf(Opcode::SetAddressRequest), 0u);
    EXPECT_EQ(fleet.devices()[3].address, Quad("198.18.4.4"));

    // A test changes nothing: it goes on, with the clash named.
    EXPECT_EQ(Run({"link", "02:00:5E:10:00:01"}), exit_code::Success);
    EXPECT_EQ(err.str(), clash + "; the link test goes to every one of them, and the first answer is shown\n");
}

// A fixed address the PC or another listed device holds is named with its
// holder; nothing is sent without --force. The device's own address, and
// a free one, go on to the password.
TEST_F(Flows, AnAddressInUseIsNamedAndSentOnlyWithForce)
{
    // The holder text is the middle of the expected message. The third address is Dock's own,
    // which does not count as taken.
    struct Case {
        const char* address;
        const char* holder;  // empty: nobody holds it
    } cases[] = {
        {"198.51.100.10", "198.51.100.10 is this PC's address on eth"},
        {"10.0.0.1", "Yard 02:00:5E:10:00:02 answers at 10.0.0.1"},
        {"203.0.113.10", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // The fake prompt keeps its list of questions from run to run, so it is emptied for each
        // case.
        prompt.asked.clear();
        // Cancelling stops the free address at the password. WrongPassword then shows that the
        // address check let it pass, while still nothing is sent.
        prompt.answer = {PromptAnswer::Kind::Cancelled, {}};
        const QStringList words{"set-ip", "02:00:5E:10:00:01", "--address", c.address, "--mask", "255.255.255.0",
                                "--scan-timeout", "0.5", "--timeout", "1.5"};
        if (*c.holder == '\0') {
            EXPECT_EQ(Run(words), exit_code::WrongPassword);
            EXPECT_EQ(prompt.asked.size(), 1u);
            continue;
        }
        EXPECT_EQ(Run(words), exit_code::Usage);
        EXPECT_EQ(err.str(), std::string("vantor-cli: ") + c.holder + "; nothing was sent (--force sends it all the same)\n");
        EXPECT_TRUE(prompt.asked.empty()) << "refused before the password";
    }
    Settle();
    EXPECT_EQ(fleet.CountOf(Opcode::SetAddressRequest), 0u);

    prompt.answer = {PromptAnswer::Kind::Typed, "dock-Secret-1"};
    // Yard's address was refused in the loop above. With --force the same clash is only a warning
    // on standard error, and the change is sent and confirmed.
    EXPECT_EQ(Run({"set-ip", "02:00:5E:10:00:01", "--address", "10.0.0.1", "--mask", "255.0.0.0", "--force",
                   "--scan-timeout", "0.5"}),
              exit_code::Success)
        << err.str();
    EXPECT_EQ(err.str(), "vantor-cli: Yard 02:00:5E:10:00:02 answers at 10.0.0.1; sent all the same (--force)\n");
    Settle();
    // The loop sent none, so the one request counted belongs to the forced run.
    EXPECT_EQ(fleet.CountOf(Opcode::SetAddressRequest), 1u);
}

// A device that answers late is heard: set-ip listens the whole scan time.
TEST_F(Flows, SetIpListensForTheWholeScanTime)
{
    prompt.answer = {PromptAnswer::Kind::Cancelled, {}};
    // Cancelling ends the command right after its scan, so only the scan requests are left to
    // count. The version command stops at the first answer and sends one.
    ASSERT_EQ(Run({"set-ip", "02:00:5E:10:00:01", "--dhcp", "--scan-timeout", "0.6"}), exit_code::WrongPassword);
    Settle();
    EXPECT_EQ(fleet.CountOf(Opcode::ScanRequest), 2u) << "the second request goes out although the device answered";
}

TEST_F(Flows, InvalidInputSendsNothing)
{
    EXPECT_EQ(Run({"ping", "02:00:5E:10:00:01", "224.0.0.1"}), exit_code::Usage);
    EXPECT_EQ(err.str(), "vantor-cli: Incorrect IP Address\n");
    // The address and the mask are both wrong, and the message is about the address alone.
    EXPECT_EQ(Run({"set-ip", "02:00:5E:10:00:01", "--scan-timeout", "0.5", "--address", "1.2.3", "--mask", "x"}), exit_code::Usage);
    EXPECT_EQ(err.str(), "vantor-cli: IP address must be dotted quad format: 123.123.123.123\n");
    EXPECT_EQ(Run({"scan", "--format", "yaml"}), exit_code::Usage);
    EXPECT_EQ(err.str(), "vantor-cli: --format takes table, json, csv or jsonl\nTry 'vantor-cli scan --help'.\n");
    Settle();
    EXPECT_EQ(fleet.received().size(), 1u) << "only the test's own marker";
}

TEST_F(Flows, NetworkThatCannotStartIsExitOne)
{
    // The third argument is an empty adapter list in place of the default PC adapter.
    EXPECT_EQ(Run({"scan"}, {}, {}), exit_code::NetworkFailed);
    EXPECT_EQ(err.str(),
              "vantor-cli: the PC's network adapters could not be listed; bring an adapter up and try again\n");
    EXPECT_EQ(out.str(), "");
}

TEST_F(Flows, HeldReplyPortIsExitOne)
{
    QUdpSocket holder;
    // The socket stays bound until the test ends, so the command cannot bind its listener to the
    // same port.
    ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, replyPort));
    EXPECT_EQ(Run({"version", "02:00:5E:10:00:01"}), exit_code::NetworkFailed);
    // The holder is this test's own process, which the search for a holder
    // leaves out: the words for a holder unknown.
    EXPECT_EQ(err.str(), QStringLiteral("vantor-cli: UDP port %1 is in use by another program; close that program "
                                        "(another Vantor, perhaps) and try again; sudo ss -ulpn 'sport = :%1' names "
                                        "it on Linux, netstat -abno -p udp on Windows\n")
                             .arg(replyPort)
                             .toStdString());
}

TEST_F(Flows, HelpGoesToStandardOutput)
{
    EXPECT_EQ(Run({"--help"}), exit_code::Success);
    // Comparing with ProgramHelp() itself means a change to the help text needs no change here.
    EXPECT_EQ(QString::fromStdString(out.str()), ProgramHelp());
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace vantor::cli
