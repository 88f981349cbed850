// SPDX-License-Identifier: Apache-2.0
// set-ip --plan, honest set-ip results and --interface, run as the program
// runs them, against fake devices on loopback: requests go by unicast to
// 127.0.0.1, so nothing leaves the machine wherever the test runs.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QTemporaryDir>
#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "fake_prompt.h"
#include "loopback_sim.h"
#include "support/fake_adapters.h"
#include "support/free_port.h"
#include "support/loopback_index.h"
#include "support/wait.h"

namespace vantor::cli {
namespace {

using testing::FakePrompt;
using testing::LoopbackDevice;
using testing::LoopbackSim;

const MacAddress Pc{0x02, 0x11, 0x22, 0x33, 0x44, 0x55};

const MacAddress Stuck{0x02, 0x5A, 0, 0, 0, 3};  // takes a new address and keeps its old one

std::vector<sim::SimDevice> Fleet()
{
    return {LoopbackDevice({0x02, 0x5A, 0, 0, 0, 1}, 0xCB007101, "One", "1.0", "QX-1", "one-Secret"),
            LoopbackDevice({0x02, 0x5A, 0, 0, 0, 2}, 0xCB007102, "Two", "1.0", "QX-2", "two-Secret"),
            LoopbackDevice(Stuck, 0xCB007103, "Stuck", "1.0", "QX-3", "stuck-Secret")};
}

class PlanFlows : public ::testing::Test {
protected:
    PlanFlows()
    {
        EXPECT_TRUE(fleet.isBound());
        // The emulator's devices always take a new address.
        fleet.setUnheard([](const DecodedRequest& r) {
            return r.opcode == Opcode::SetAddressRequest && r.destinationMac == Stuck;
        });
    }

    int Run(const QStringList& words, const std::string& input = {})
    {
        out.str({});
        err.str({});
        std::istringstream in(input);
        Environment env{out, err, in, prompt, [this] {
                            NetworkRuntime::Options options;
                            options.listener.port = replyPort;
                            options.sender.destination = QHostAddress::LocalHost;
                            options.sender.port = requestPort;
                            return std::make_unique<NetworkRuntime>(
                                std::make_shared<vantor::testing::FakeAdapters>(Adapters()), options);
                        }};
        const int code = RunCli(QStringList{QStringLiteral("vantor-cli")} + words, env);
        allOutput += out.str() + err.str();
        return code;
    }

    // The PC's adapters: "lab0" is loopback under another name, so the fake
    // devices' answers arrive through it; "lab1" and one whose name would
    // retitle a terminal are adapters they never answer through; "down0"
    // cannot carry a scan.
    static std::vector<AdapterInfo> Adapters()
    {
        const auto adapter = [](const char* name, int index, bool up) {
            AdapterInfo a = vantor::testing::Ethernet({Pc.begin(), Pc.end()}, "198.51.100.10", "255.255.255.0");
            a.name = a.description = QLatin1String(name);
            a.interfaceIndex = index;
            a.isUp = up;
            a.canBroadcast = true;
            a.addresses = {{a.address, a.mask, false}};
            return a;
        };
        const int lo = vantor::testing::LoopbackIndex();
        return {adapter("lab0", lo, true), adapter("lab1", lo + 1000, true), adapter("down0", lo + 1001, false),
                adapter("ev\x1b]0;t\x07il", lo + 1002, true)};
    }

    QString Plan(const QByteArray& text)
    {
        const QString path = dir.filePath(QStringLiteral("plan%1.csv").arg(plans++));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return path;
    }

    void Settle()
    {
        const QByteArray marker("settle");
        QUdpSocket s;
        s.writeDatagram(marker, QHostAddress::LocalHost, requestPort);
        ASSERT_TRUE(vantor::testing::WaitUntil(
            [&] { return !fleet.received().empty() && fleet.received().back() == marker; }, 5000));
    }

    void TearDown() override
    {
        for (const sim::SimDevice& d : Fleet()) {
            EXPECT_EQ(allOutput.find(d.password), std::string::npos) << "a password was shown";
        }
    }

    quint16 replyPort = vantor::testing::FreeUdpPort();
    quint16 requestPort = vantor::testing::FreeUdpPort();
    LoopbackSim fleet{requestPort, replyPort, Fleet()};
    FakePrompt prompt;
    QTemporaryDir dir;
    int plans = 0;
    std::ostringstream out;
    std::ostringstream err;
    std::string allOutput;
};

// Every row gets its result, in the plan's order, whatever became of it; one
// failed row makes the run's exit code 7.
TEST_F(PlanFlows, EveryRowIsReportedAndAnyFailureIsExitSeven)
{
    const QString plan = Plan("mac,mode,address,mask,password\n"
                              "02:5A:00:00:00:09,dhcp,,,nine-Secret\n"
                              "02:5A:00:00:00:02,dhcp,,,two-Secret\n"
                              "02:5A:00:00:00:01,fixed,203.0.113.77,255.255.255.0,one-Secret\n"
                              "02:5A:00:00:00:03,fixed,203.0.113.78,255.255.255.0,stuck-secret\n");
    ASSERT_EQ(Run({"set-ip", "--plan", plan, "--scan-timeout", "1", "--timeout", "1.5", "--format", "csv"}),
              exit_code::PlanRowFailed)
        << err.str();
    EXPECT_EQ(out.str(),
              "mac,mode,requested,previous,address,result\n"
              "02:5A:00:00:00:09,dhcp,,,,not-found\n"
              "02:5A:00:00:00:02,dhcp,,203.0.113.2,198.19.0.1,done\n"
              "02:5A:00:00:00:01,fixed,203.0.113.77,203.0.113.1,203.0.113.77,done\n"
              "02:5A:00:00:00:03,fixed,203.0.113.78,203.0.113.3,,wrong-password\n");
    EXPECT_EQ(err.str(), "vantor-cli: 2 of 4 rows of the plan failed\n");
    Settle();
    EXPECT_EQ(fleet.CountOf(Opcode::SetAddressRequest), 2u) << "one request per row with the right password";

    // The same plan again: every row it can do is now done, the unknown
    // device still is not found.
    const QString again = Plan("mac,mode,address,mask,password\n"
                               "02:5A:00:00:00:01,fixed,203.0.113.77,255.255.255.0,one-Secret\n");
    ASSERT_EQ(Run({"set-ip", "--plan", again, "--format", "json"}), exit_code::Success) << err.str();
    const QJsonArray rows = QJsonDocument::fromJson(QByteArray::fromStdString(out.str())).array();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].toObject().value("result").toString(), "done");
    EXPECT_EQ(err.str(), "");
}

const std::string kPlanStopped = "vantor-cli: nothing of the plan was sent: a MAC that two devices answer as cannot "
                                 "be given an address, and an address already held needs --force\n";

// Rows are checked against the addresses held before anything is sent, each
// as the rows before it leave them: a fleet can be shifted along, but a row
// onto an address still held stops the whole plan unless --force.
TEST_F(PlanFlows, AnAddressHeldStopsThePlanUnlessAnEarlierRowMovesItsHolder)
{
    const QString clashing = Plan("mac,mode,address,mask,password\n"
                                  "02:5A:00:00:00:01,fixed,203.0.113.2,255.255.255.0,one-Secret\n"
                                  "02:5A:00:00:00:02,fixed,203.0.113.20,255.255.255.0,two-Secret\n"
                                  "02:5A:00:00:00:03,fixed,198.51.100.10,255.255.255.0,stuck-Secret\n");
    ASSERT_EQ(Run({"set-ip", "--plan", clashing, "--scan-timeout", "0.5", "--format", "csv"}), exit_code::Usage);
    EXPECT_EQ(out.str(),
              "mac,mode,requested,previous,address,result\n"
              "02:5A:00:00:00:01,fixed,203.0.113.2,203.0.113.1,,address-in-use\n"
              "02:5A:00:00:00:02,fixed,203.0.113.20,203.0.113.2,,not-sent\n"
              "02:5A:00:00:00:03,fixed,198.51.100.10,203.0.113.3,,address-in-use\n");
    EXPECT_EQ(err.str(), "vantor-cli: line 2: Two 02:5A:00:00:00:02 answers at 203.0.113.2\n"
                         "vantor-cli: line 4: 198.51.100.10 is this PC's address on lab0\n" +
                             kPlanStopped);
    Settle();
    EXPECT_EQ(fleet.CountOf(Opcode::SetAddressRequest), 0u);

    // Two leaves 203.0.113.2 first, so One may take it.
    const QString shifting = Plan("mac,mode,address,mask,password\n"
                                  "02:5A:00:00:00:02,fixed,203.0.113.20,255.255.255.0,two-Secret\n"
                                  "02:5A:00:00:00:01,fixed,203.0.113.2,255.255.255.0,one-Secret\n");
    ASSERT_EQ(Run({"set-ip", "--plan", shifting, "--scan-timeout", "0.5", "--format", "csv"}), exit_code::Success)
        << err.str();
    EXPECT_EQ(out.str(),
              "mac,mode,requested,previous,address,result\n"
              "02:5A:00:00:00:02,fixed,203.0.113.20,203.0.113.2,203.0.113.20,done\n"
              "02:5A:00:00:00:01,fixed,203.0.113.2,203.0.113.1,203.0.113.2,done\n");
    EXPECT_EQ(err.str(), "");

    // --force sends a row onto an address held, and says so. One now holds
    // 203.0.113.2 and Two 203.0.113.20.
    const QString forced = Plan("mac,mode,address,mask,password\n"
                                "02:5A:00:00:00:02,fixed,203.0.113.2,255.255.255.0,two-Secret\n");
    ASSERT_EQ(Run({"set-ip", "--plan", forced, "--force", "--scan-timeout", "0.5", "--timeout", "1.5", "--format",
                   "csv"}),
              exit_code::Success)
        << err.str();
    EXPECT_EQ(err.str(), "vantor-cli: line 2: One 02:5A:00:00:00:01 answers at 203.0.113.2; sent all the same "
                         "(--force)\n");
    Settle();
    EXPECT_EQ(fleet.CountOf(Opcode::SetAddressRequest), 3u);
}

// Stuck answers with One's MAC: a row for that MAC would change both.
TEST_F(PlanFlows, ARowForASharedMacStopsThePlan)
{
    auto cloned = Fleet();
    cloned[2].mac = cloned[0].mac;
    fleet.Reset(cloned);
    const QString plan = Plan("mac,mode,address,mask,password\n"
                              "02:5A:00:00:00:02,dhcp,,,two-Secret\n"
                              "02:5A:00:00:00:01,dhcp,,,one-Secret\n");
    for (const QStringList& more : {QStringList{}, QStringList{"--force"}}) {
        SCOPED_TRACE(more.join(' ').toStdString());
        ASSERT_EQ(Run(QStringList{"set-ip", "--plan", plan, "--scan-timeout", "0.5", "--format", "csv"} + more),
                  exit_code::Usage);
        EXPECT_EQ(out.str(),
                  "mac,mode,requested,previous,address,result\n"
                  "02:5A:00:00:00:02,dhcp,,203.0.113.2,,not-sent\n"
                  "02:5A:00:00:00:01,dhcp,,203.0.113.1,,duplicate-mac\n");
        EXPECT_EQ(err.str(), "vantor-cli: line 3: 2 devices answer as 02:5A:00:00:00:01: One at 203.0.113.1 (serial "
                             "QX-1), Stuck at 203.0.113.3 (serial QX-3)\n" +
                                 kPlanStopped);
    }
    Settle();
    EXPECT_EQ(fleet.CountOf(Opcode::SetAddressRequest), 0u);
}

// One password on standard input serves every row.
TEST_F(PlanFlows, OnePasswordFromStandardInputForAllRows)
{
    const QString plan = Plan("mac,mode,address,mask\n"
                              "02:5A:00:00:00:01,fixed,203.0.113.71,255.255.255.0\n"
                              "02:5A:00:00:00:02,fixed,203.0.113.72,255.255.255.0\n");
    EXPECT_EQ(Run({"set-ip", "--plan", plan, "--password-stdin", "--format", "csv"}, "one-Secret\n"),
              exit_code::PlanRowFailed);
    EXPECT_EQ(out.str(),
              "mac,mode,requested,previous,address,result\n"
              "02:5A:00:00:00:01,fixed,203.0.113.71,203.0.113.1,203.0.113.71,done\n"
              "02:5A:00:00:00:02,fixed,203.0.113.72,203.0.113.2,,wrong-password\n");
    EXPECT_TRUE(prompt.asked.empty()) << "standard input that is no terminal is read, not asked on";
}

// --password-stdin with the terminal as standard input: the password is
// asked for once, without echo, as the prompt asks, and serves every row.
TEST_F(PlanFlows, ATerminalIsAskedOnceForEveryRow)
{
    prompt.inputIsTerminal = true;
    prompt.answer = {PromptAnswer::Kind::Typed, "one-Secret"};
    const QString plan = Plan("mac,mode,address,mask\n"
                              "02:5A:00:00:00:01,fixed,203.0.113.61,255.255.255.0\n"
                              "02:5A:00:00:00:02,fixed,203.0.113.62,255.255.255.0\n");
    EXPECT_EQ(Run({"set-ip", "--plan", plan, "--password-stdin", "--timeout", "1.5", "--format", "csv"},
                  "typed ahead, never read\n"),
              exit_code::PlanRowFailed);
    EXPECT_EQ(prompt.asked, std::vector<std::string>{"Password for the devices of the plan: "});
    EXPECT_EQ(out.str(),
              "mac,mode,requested,previous,address,result\n"
              "02:5A:00:00:00:01,fixed,203.0.113.61,203.0.113.1,203.0.113.61,done\n"
              "02:5A:00:00:00:02,fixed,203.0.113.62,203.0.113.2,,wrong-password\n");
}

// Leaving that prompt (Ctrl-D) refuses the whole plan before any row is
// sent, whatever the devices' passwords; no terminal at all is found out
// before anything is sent.
TEST_F(PlanFlows, LeavingThePromptSendsNoRow)
{
    prompt.inputIsTerminal = true;
    const QString plan = Plan("mac,mode,address,mask\n02:5A:00:00:00:01,dhcp,,\n");
    prompt.answer = {PromptAnswer::Kind::NoTerminal, {}};
    EXPECT_EQ(Run({"set-ip", "--plan", plan, "--password-stdin"}), exit_code::Usage);
    EXPECT_EQ(err.str(),
              "vantor-cli: --password-stdin: standard input is a terminal, and it cannot be read without echo\n");
    Settle();
    EXPECT_EQ(fleet.received().size(), 1u) << "not even a scan: only the test's marker";

    prompt.answer = {PromptAnswer::Kind::Cancelled, {}};
    EXPECT_EQ(Run({"set-ip", "--plan", plan, "--password-stdin"}), exit_code::WrongPassword);
    EXPECT_EQ(err.str(), "vantor-cli: no password was given; nothing was sent\n");
    EXPECT_EQ(out.str(), "");
    Settle();
    EXPECT_GE(fleet.CountOf(Opcode::ScanRequest), 1u);
    EXPECT_EQ(fleet.CountOf(Opcode::SetAddressRequest), 0u);
}

// JSON Lines: one object per row, in the plan's order, each as its row ends.
TEST_F(PlanFlows, JsonLinesGiveOneObjectPerRow)
{
    const QString plan = Plan("mac,mode,address,mask,password\n"
                              "02:5A:00:00:00:02,fixed,203.0.113.82,255.255.255.0,two-Secret\n"
                              "02:5A:00:00:00:09,dhcp,,,nine-Secret\n");
    ASSERT_EQ(Run({"set-ip", "--plan", plan, "--scan-timeout", "0.5", "--format", "jsonl"}),
              exit_code::PlanRowFailed)
        << err.str();
    const QStringList lines = QString::fromStdString(out.str()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << out.str();
    const std::vector<std::pair<const char*, const char*>> rows{{"02:5A:00:00:00:02", "done"},
                                                                {"02:5A:00:00:00:09", "not-found"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QJsonParseError error{};
        const QJsonObject row = QJsonDocument::fromJson(lines[static_cast<qsizetype>(i)].toUtf8(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << lines[static_cast<qsizetype>(i)].toStdString();
        EXPECT_EQ(row.value("mac").toString(), rows[i].first);
        EXPECT_EQ(row.value("result").toString(), rows[i].second);
    }
    EXPECT_EQ(out.str().back(), '\n');
}

// A plan that cannot be done as written sends nothing at all: not even a scan.
TEST_F(PlanFlows, APlanInErrorSendsNothing)
{
    const QString rowInError = Plan("mac,mode,address,mask,password\n"
                                    "02:5A:00:00:00:01,fixed,203.0.113.71,255.255.255.0,one-Secret\n"
                                    "02:5A:00:00:00:02,fixed,203.0.113.72,,two-Secret\n");
    EXPECT_EQ(Run({"set-ip", "--plan", rowInError}), exit_code::Usage);
    EXPECT_EQ(err.str(),
              QStringLiteral("vantor-cli: %1 line 3: Subnet mask must be dotted quad format: 255.255.255.0\n")
                  .arg(rowInError)
                  .toStdString());

#ifndef _WIN32  // Windows' permission bits say nothing of who may read: the check is left out there
    const QString open = Plan("mac,mode,address,mask,password\n02:5A:00:00:00:01,dhcp,,,one-Secret\n");
    QFile::setPermissions(open, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    EXPECT_EQ(Run({"set-ip", "--plan", open}), exit_code::Usage);

    EXPECT_EQ(Run({"set-ip", "--plan", open, "--password-stdin"}, "x\n"), exit_code::Usage);
#endif
    const QString noPasswords = Plan("mac,mode,address,mask\n02:5A:00:00:00:01,dhcp,,\n");
    EXPECT_EQ(Run({"set-ip", "--plan", noPasswords}), exit_code::Usage);
    EXPECT_EQ(err.str(), "vantor-cli: the plan has no password column: give the devices' password as one line of "
                         "standard input with --password-stdin, or add the column\n");
    EXPECT_EQ(Run({"set-ip", "--plan", dir.filePath(QStringLiteral("missing.csv"))}), exit_code::Usage);
    EXPECT_EQ(out.str(), "");
    Settle();
    EXPECT_EQ(fleet.received().size(), 1u) << "only the test's own marker";
}

// DHCP that leaves the device where it was: success, but said as it is.
TEST_F(PlanFlows, DhcpWithoutANewAddressSaysSo)
{
    ASSERT_EQ(Run({"set-ip", "02:5A:00:00:00:03", "--dhcp", "--password-stdin", "--timeout", "1.5"}, "stuck-Secret\n"),
              exit_code::Success)
        << err.str();
    EXPECT_EQ(out.str(), "02:5A:00:00:00:03 answers again at 203.0.113.3; its address did not change.\n");
}

// Only answers through the chosen adapter count; a name that is not an
// adapter that can carry a scan is a usage error naming those that can.
TEST_F(PlanFlows, InterfaceChoosesWhereAnswersCount)
{
    ASSERT_EQ(Run({"scan", "--interface", "lab0", "--timeout", "0.5", "--format", "csv"}), exit_code::Success);
    const std::string listed = out.str();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), 4) << listed;
    ASSERT_EQ(Run({"version", "02:5A:00:00:00:01", "--interface", "lab1", "--timeout", "0.5"}), exit_code::NotFound)
        << "the fleet answers through lab0 only";

    struct Case {
        const char* name;
        const char* message;
    } cases[] = {
        {"eth9", "vantor-cli: --interface: no adapter is named 'eth9'; the adapters that can carry a scan: lab0, lab1, "
                 "ev\\x1B]0;t\\x07il (vantor-cli adapters lists them all)\n"},
        {"down0", "vantor-cli: --interface: adapter 'down0' is not used: down; the adapters that can carry a "
                  "scan: lab0, lab1, ev\\x1B]0;t\\x07il (vantor-cli adapters lists them all)\n"},
        {"ev\x1b[2J", "vantor-cli: --interface: no adapter is named 'ev\\x1B[2J'; the adapters that can carry a "
                      "scan: lab0, lab1, ev\\x1B]0;t\\x07il (vantor-cli adapters lists them all)\n"},
    };
    const std::size_t before = fleet.received().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run({"scan", "--interface", "lab0", "--interface", QLatin1String(c.name)}), exit_code::Usage);
        EXPECT_EQ(err.str(), c.message);
        EXPECT_EQ(out.str(), "");
    }
    Settle();
    EXPECT_EQ(fleet.received().size(), before + 1) << "nothing sent but the marker";

    ASSERT_EQ(Run({"adapters", "--format", "csv"}), exit_code::Success);
    EXPECT_TRUE(QString::fromStdString(out.str())
                    .startsWith(QStringLiteral("name,mac,address,mask,origin,up,broadcast,used,link,reason\n"
                                               "lab0,02:11:22:33:44:55,198.51.100.10,")))
        << out.str();
    EXPECT_NE(out.str().find("\nev\\x1B]0;t\\x07il,02:11:22:33:44:55,"), std::string::npos)
        << "a name the system gives is escaped as a device's texts are";
}

}  // namespace
}  // namespace vantor::cli
