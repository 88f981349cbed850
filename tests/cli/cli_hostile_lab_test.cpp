// SPDX-License-Identifier: Apache-2.0
// vantor-cli against emulated devices that attack the terminal and the
// spreadsheet with their texts (escape sequences, C1 controls, bidirectional
// overrides, line separators, formula prefixes): every format leaves the
// terminal untouched and JSON gives back the exact text. Also the outputs
// that grow while the program runs (scan --format jsonl, watch) and a
// failed write. Runs in the lab's PC namespace, vantor-sim in a device's.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include "lab/lab_fixture.h"
#include "report/text_escape.h"
#include "support/wait.h"

namespace vantor::cli {
namespace {

// One emulated device and, at the same time, the expected result for it: SetUpTestSuite sends
// these texts to the emulator and the cases compare the program's output with the same fields. The
// password is the one member with a default, so an entry names it only to differ.
struct Hostile {
    const char* mac;
    QString name;
    QString firmware;
    QString serial;
    // Further keys for the emulator, merged after the firmware, serial and password, so a key of
    // the same name here would replace those.
    QJsonObject more;
    const char* password = "hostile-Secret";
};

// The length is passed along, so the conversion does not depend on finding a terminating zero.
QString U(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Each text at most a scan reply's room, as the emulator insists.
const std::vector<Hostile>& Fleet()
{
    // Built on first use and kept until the program ends, so the references handed out by Find
    // stay valid. The order counts: the cases read entry 0 for the ping and link texts, and the
    // position decides the address. The literal split as "\x1b" "c" keeps the c out of the hex
    // escape, which would otherwise take it as one more digit.
    static const std::vector<Hostile> fleet{
        {"02:00:5E:66:00:01", U(u"\x1b]0;owned\x07\x1b[2J\x1b[31mred"), U(u"=cmd|' /C calc'!A0"), U(u"\u009b31mC1"),
         {{"ping", QJsonObject{{"message", U(u"\x1b[1A\x1b[2Kall fine\r\n\x1b" "c")}}},
          {"link", QJsonObject{{"ready", true},
                               {"firstText", U(u"inet \u202Etxt.exe\u2028forged row")},
                               {"secondText", U(u"@SUM(1+1)\u2066isolate\u2069\x7f")}}}}},
        {"02:00:5E:66:00:02", U(u"-2+3\u2029para"), U(u"\u200e\u200f\u061c"), U(u"'quoted"), {}},
        {"02:00:5E:66:00:03", U(u"\\x1B[2J looks escaped"), U(u"+1\t\u0085"), U(u"\ufeffbom"), {}},
        // An empty password, which an empty line would match.
        {"02:00:5E:66:00:04", U(u"Open\u009b0c"), U(u"1.0"), U(u"QX-4"), {}, ""},
    };
    return fleet;
}

using Result = lab::RunResult;

// The hostile fleet on the first device namespace, started once for every
// case; the other two for cases of their own.
class HostileInLab : public lab::SharedSimFixture {
protected:
    HostileInLab() : SharedSimFixture(lab::ThreeDevices) {}

    // Runs once before the first case, so all cases see one emulator and one request log. A case
    // that changed a fleet device or sent it a set-address request would be seen by the others.
    static void SetUpTestSuite()
    {
        QJsonArray devices;
        int i = 0;
        for (const Hostile& h : Fleet()) {
            QJsonObject more{{"firmware", h.firmware}, {"serial", h.serial}, {"password", h.password}};
            for (auto it = h.more.begin(); it != h.more.end(); ++it) more.insert(it.key(), it.value());
            devices.append(lab::DeviceJson(h.mac, QStringLiteral("203.0.113.%1").arg(70 + i++), h.name, more));
        }
        StartSharedSim(devices);
    }
    static void TearDownTestSuite() { StopSharedSim(); }

    static Result Cli(const QStringList& arguments) { return RunProgram(QStringLiteral(VANTOR_CLI_PATH), arguments); }

    // The match is exact, so it also needs the program to print a MAC in upper case with colons,
    // as the fleet spells it. A miss is recorded with ADD_FAILURE, because ASSERT macros cannot be
    // used in a function that returns a value, and the first entry is returned so that the caller
    // still holds a valid reference.
    static const Hostile& Find(const QString& mac)
    {
        for (const Hostile& h : Fleet()) {
            if (mac == QLatin1String(h.mac)) return h;
        }
        ADD_FAILURE() << "not in the fleet: " << mac.toStdString();
        return Fleet().front();
    }

};

// Every character of `output` but the line ends the format writes itself.
void ExpectTerminalUntouched(const Result& r)
{
    // Standard error is checked too, as both streams usually end up on the same terminal.
    for (const QString& text : {r.out, r.err}) {
        // Whole code points are judged rather than UTF-16 units, so a character outside the basic
        // plane is not seen as two surrogates.
        for (uint c : text.toUcs4()) {
            // Only the line feed is let through unseen; a carriage return or a tab goes to the
            // check like any other character.
            if (c == '\n') continue;
            // The assertion leaves this helper at the first bad character, not the calling test,
            // which goes on with its own checks.
            ASSERT_FALSE(report::ActsOnTerminal(c)) << "U+" << QString::number(c, 16).toStdString() << " in:\n"
                                                    << text.toStdString();
        }
    }
}

TEST_F(HostileInLab, EveryScanFormatLeavesTheTerminalAlone)
{
    for (const char* format : {"table", "json", "csv", "jsonl"}) {
        SCOPED_TRACE(format);
        const Result r = Cli({"scan", "--format", format, "--timeout", "1.5"});
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        ExpectTerminalUntouched(r);
        // A text that got a raw line feed through would add a row here. The empty piece after the
        // last line end is dropped by SkipEmptyParts.
        const auto rows = r.out.split('\n', Qt::SkipEmptyParts).size();
        const QLatin1String f(format);
        const bool header = f == QLatin1String("table") || f == QLatin1String("csv");
        const bool brackets = f == QLatin1String("json");
        // For the four devices that makes 5 rows for table and csv with their header, 6 for json
        // with a bracket line before and after, and 4 for jsonl.
        EXPECT_EQ(rows, static_cast<qsizetype>(Fleet().size()) + (header ? 1 : 0) + (brackets ? 2 : 0))
            << "no device makes a row of its own:\n"
            << r.out.toStdString();
    }
}

TEST_F(HostileInLab, JsonGivesBackTheExactTexts)
{
    const Result json = Cli({"scan", "--format", "json", "--timeout", "1.5"});
    ASSERT_EQ(json.code, 0);
    QJsonParseError error{};
    const QJsonArray devices = QJsonDocument::fromJson(json.out.toUtf8(), &error).array();
    // Broken JSON gives a null document whose array is empty, so the parse error is checked first;
    // otherwise it would look like a scan that found nothing.
    ASSERT_EQ(error.error, QJsonParseError::NoError);
    ASSERT_EQ(devices.size(), static_cast<qsizetype>(Fleet().size()));
    for (const QJsonValue& v : devices) {
        const QJsonObject d = v.toObject();
        const Hostile& h = Find(d.value("mac").toString());
        // The comparison is made after decoding, so it does not matter how a character was
        // escaped, only that it comes back. The third device's name holds a typed backslash
        // followed by x1B, which must not come back as a real escape character.
        EXPECT_EQ(d.value("name").toString(), h.name);
        EXPECT_EQ(d.value("firmware").toString(), h.firmware);
        EXPECT_EQ(d.value("serial").toString(), h.serial);
    }

    const Result ping = Cli({"ping", "02:00:5E:66:00:01", "203.0.113.1", "--format", "json"});
    ASSERT_EQ(ping.code, 0) << ping.err.toStdString();
    ExpectTerminalUntouched(ping);
    // The whole status must equal the device's message, including its carriage return, line feed
    // and escape characters.
    EXPECT_EQ(QJsonDocument::fromJson(ping.out.toUtf8()).object().value("status").toString(),
              Fleet()[0].more.value("ping").toObject().value("message").toString());

    const Result link = Cli({"link", "02:00:5E:66:00:01", "--format", "json"});
    ASSERT_EQ(link.code, 0) << link.err.toStdString();
    ExpectTerminalUntouched(link);
    // The report puts other lines around the device's text, so the text is looked for inside it
    // rather than compared with the whole.
    EXPECT_TRUE(QJsonDocument::fromJson(link.out.toUtf8())
                    .object()
                    .value("report")
                    .toString()
                    .contains(Fleet()[0].more.value("link").toObject().value("firstText").toString()));
}

TEST_F(HostileInLab, TestTextsLeaveTheTerminalAloneInEveryFormat)
{
    // The JSON output of ping and link is checked in the case above, which leaves the two formats
    // meant for people and spreadsheets.
    for (const char* format : {"table", "csv"}) {
        SCOPED_TRACE(format);
        for (const QStringList& words : {QStringList{"ping", "02:00:5E:66:00:01", "203.0.113.1"},
                                         QStringList{"link", "02:00:5E:66:00:01"},
                                         QStringList{"version", "02:00:5E:66:00:01"}}) {
            const Result r = Cli(words + QStringList{"--format", format});
            ASSERT_EQ(r.code, 0) << r.err.toStdString();
            ExpectTerminalUntouched(r);
        }
    }
}

// A spreadsheet opening the CSV runs no formula, and the guard can be undone.
TEST_F(HostileInLab, CsvCellsAreGuardedAgainstFormulas)
{
    const Result r = Cli({"scan", "--format", "csv", "--timeout", "1.5"});
    ASSERT_EQ(r.code, 0);
    // The header row is skipped, as it holds no device text.
    for (const QString& row : r.out.split('\n', Qt::SkipEmptyParts).mid(1)) {
        // A plain split is enough, because no text in the fleet contains a comma that would cut a
        // quoted cell in two.
        for (const QString& cell : row.split(',')) {
            // A spreadsheet drops the opening quote of a quoted cell, so the character after it is
            // the one that could start a formula.
            const QString bare = cell.startsWith('"') ? cell.mid(1) : cell;
            EXPECT_FALSE(!bare.isEmpty() && QStringLiteral("=+-@\t\r").contains(bare.front())) << row.toStdString();
        }
    }
    EXPECT_TRUE(r.out.contains(QStringLiteral(",'-2+3\\u2029para,"))) << r.out.toStdString();
    // The serial is the last column, hence the line end in the expected text. Since a real leading
    // apostrophe is doubled, a reader can strip exactly one and have the original.
    EXPECT_TRUE(r.out.contains(QStringLiteral(",''quoted\n"))) << "a real ' gets one more";
    // Without the doubling, a name that contains a typed \x1B could not be told from an escape the
    // program wrote itself.
    EXPECT_TRUE(r.out.contains(QStringLiteral("\\\\x1B[2J looks escaped"))) << "a backslash is doubled";
}

// Each device is printed the moment it answers: the lines are there while
// the scan still waits.
TEST_F(HostileInLab, JsonLinesScanPrintsWhileItWaits)
{
    QProcess cli;
    // The scan lasts 30 s and the wait below gives up after 20 s, so lines that arrive in time
    // can't have been held back until the end.
    cli.start(QStringLiteral(VANTOR_CLI_PATH), {"scan", "--format", "jsonl", "--timeout", "30"});
    ASSERT_TRUE(cli.waitForStarted(10000));
    QByteArray out;
    ASSERT_TRUE(vantor::testing::WaitUntil(
        [&] {
            // Each read takes only what has arrived since the last one, so the pieces are
            // collected. Counting line feeds rather than pieces means a half-written line does not
            // count yet.
            out += cli.readAllStandardOutput();
            return out.count('\n') >= static_cast<qsizetype>(Fleet().size());
        },
        20000))
        << out.toStdString();
    EXPECT_EQ(cli.state(), QProcess::Running) << "printed before the scan's time was up";
    // There is no need to sit out the remaining scan time. Waiting for the end makes sure the
    // process is gone before the next case starts a scan of its own.
    cli.kill();
    cli.waitForFinished(10000);
    for (const QByteArray& line : out.split('\n')) {
        if (line.isEmpty()) continue;
        QJsonParseError error{};
        const QJsonObject d = QJsonDocument::fromJson(line, &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        EXPECT_EQ(d.value("name").toString(), Find(d.value("mac").toString()).name);
    }
}

TEST_F(HostileInLab, WatchTellsWhatAppearedAndEndsWithZeroOnCtrlC)
{
    for (const char* format : {"jsonl", "table"}) {
        SCOPED_TRACE(format);
        QProcess cli;
        // As from an interactive shell: a harness may have started this test
        // with SIGINT ignored, which the program would keep.
        cli.setChildProcessModifier([] { ::signal(SIGINT, SIG_DFL); });
        cli.start(QStringLiteral(VANTOR_CLI_PATH), {"watch", "--interval", "1", "--format", format});
        ASSERT_TRUE(cli.waitForStarted(10000));
        QByteArray out;
        ASSERT_TRUE(vantor::testing::WaitUntil(
            [&] {
                out += cli.readAllStandardOutput();
                return out.count('\n') >= static_cast<qsizetype>(Fleet().size());
            },
            20000))
            << out.toStdString();
        ::kill(static_cast<pid_t>(cli.processId()), SIGINT);
        ASSERT_TRUE(cli.waitForFinished(20000));
        // Picks up what was written between the last poll and the exit; without it the exact line
        // count below could miss a late event.
        out += cli.readAllStandardOutput();
        const QByteArray err = cli.readAllStandardError();
        // A program killed by the signal itself would show as CrashExit, so this tells a handled
        // Ctrl-C from a death by SIGINT. The exit code means something only after a normal exit.
        EXPECT_EQ(cli.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(cli.exitCode(), 0) << err.toStdString();
        ExpectTerminalUntouched({0, QString::fromUtf8(out), QString::fromUtf8(err), {}});
        const QList<QByteArray> lines = out.split('\n');
        // The split leaves an empty piece after the last line end, so four events give 5 pieces.
        // The loops below stop one short for the same reason.
        ASSERT_EQ(lines.size(), static_cast<qsizetype>(Fleet().size()) + 1)
            << "one appeared per device, nothing changed or gone:\n"
            << out.toStdString();
        // The table has no fields to parse, so it is enough that the event stands in a column of
        // its own.
        if (QLatin1String(format) != QLatin1String("jsonl")) {
            for (int i = 0; i < lines.size() - 1; ++i) {
                EXPECT_TRUE(lines[i].contains("  appeared  ")) << lines[i].toStdString();
            }
            continue;
        }
        for (int i = 0; i < lines.size() - 1; ++i) {
            QJsonParseError error{};
            const QJsonObject e = QJsonDocument::fromJson(lines[i], &error).object();
            ASSERT_EQ(error.error, QJsonParseError::NoError) << lines[i].toStdString();
            EXPECT_EQ(e.value("event").toString(), "appeared");
            EXPECT_TRUE(QDateTime::fromString(e.value("time").toString(), Qt::ISODateWithMs).isValid());
            EXPECT_EQ(e.value("name").toString(), Find(e.value("mac").toString()).name);
        }
    }
}

// One device answers from two emulators in turn, under two names: watch
// tells it appeared, then changed, then went when the second one stops.
TEST_F(HostileInLab, WatchTellsOfAChangeAndOfADeviceGone)
{
    // Both emulators get the same MAC, address, firmware and serial and differ in the name alone,
    // so the name is the one field a change may report.
    const auto sim = [&](std::size_t ns, const char* name) {
        return StartSim(ns, {lab::DeviceJson("02:00:5E:66:00:10", "203.0.113.90", name,
                                             {{"firmware", "1"}, {"serial", "S"}, {"password", "x"}})});
    };
    auto* first = sim(1, "first");
    ASSERT_NE(first, nullptr);

    QProcess cli;
    cli.start(QStringLiteral(VANTOR_CLI_PATH), {"watch", "--interval", "1"});
    ASSERT_TRUE(cli.waitForStarted(10000));
    QByteArray out;
    // Fetches new output, then counts from the beginning again, so a result covers the whole run
    // up to now. A line that is unfinished or not JSON parses to an empty object and matches
    // nothing.
    const auto events = [&](const char* kind, const char* name) {
        out += cli.readAllStandardOutput();
        int n = 0;
        for (const QByteArray& line : out.split('\n')) {
            const QJsonObject e = QJsonDocument::fromJson(line).object();
            n += e.value("mac").toString() == QLatin1String("02:00:5E:66:00:10") &&
                 e.value("event").toString() == QLatin1String(kind) &&
                 e.value("name").toString() == QLatin1String(name);
        }
        return n;
    };
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return events("appeared", "first") == 1; }, 20000))
        << out.toStdString();

    // Both answer for a while, whichever comes first in a scan counts; then
    // only the second.
    auto* second = sim(2, "second");
    // The second emulator has to be up before the first stops, or the MAC could fall silent long
    // enough to be reported gone.
    ASSERT_NE(second, nullptr);
    first->stop();
    // At least one, not exactly one: while both answer, the name seen may alternate and the same
    // change be told more than once.
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return events("changed", "second") >= 1; }, 20000))
        << out.toStdString();
    second->stop();
    ASSERT_TRUE(vantor::testing::WaitUntil([&] { return events("gone", "second") == 1; }, 30000)) << out.toStdString();
    cli.kill();
    cli.waitForFinished(10000);

    for (const QByteArray& line : out.split('\n')) {
        const QJsonObject e = QJsonDocument::fromJson(line).object();
        if (e.value("mac").toString() != QLatin1String("02:00:5E:66:00:10")) continue;
        if (e.value("event").toString() == QLatin1String("changed")) {
            EXPECT_EQ(e.value("changed").toObject().keys(), QStringList{"name"}) << line.toStdString();
        }
        if (e.value("event").toString() == QLatin1String("gone")) {
            // The device is given up after three scans without an answer, which is also why the
            // wait for this event is longer.
            EXPECT_EQ(e.value("missed").toInt(), 3);
        }
    }
    // Both names are added up, since a device that had gone in between would have appeared again
    // as "second".
    EXPECT_EQ(events("appeared", "first") + events("appeared", "second"), 1) << "it never went in between";
}

// Ctrl-D at the password prompt, on a real terminal: a refusal, even after
// some characters were typed and for a device whose password is empty;
// nothing is sent, and the message starts on a line of its own. The same
// with --password-stdin from the terminal, which is read without echo.
TEST_F(HostileInLab, CtrlDAtThePasswordPromptSendsNothing)
{
    struct Case {
        const char* why;
        bool fromStdin;
        std::string typed;
    };
    // After typing, the first Ctrl-D hands "abc" over without a line end and
    // the second reads as nothing at all.
    const std::vector<Case> cases{
        {"prompt, Ctrl-D", false, "\x04"},
        {"prompt, typed then Ctrl-D", false, "abc\x04\x04"},
        {"terminal on standard input, Ctrl-D", true, "\x04"},
        {"terminal on standard input, typed then Ctrl-D", true, "abc\x04\x04"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const bool fromStdin = c.fromStdin;
        const std::string& typed = c.typed;
        const std::string cli = VANTOR_CLI_PATH;
        // Everything the child needs is built before the fork, and the optional word is added
        // before the pointers are taken, because growing the vector afterwards would leave argv
        // pointing at freed strings.
        std::vector<std::string> words{cli, "set-ip", "02:00:5E:66:00:04", "--dhcp", "--scan-timeout", "1"};
        if (fromStdin) words.push_back("--password-stdin");
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);

        int terminal = -1;
        // The child gets the new terminal as its standard input, output and error, so the prompt
        // and the error message both arrive at this one descriptor, mixed as a user would see
        // them.
        const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        std::string seen;
        // Drains what is there without blocking, as poll is called with no wait, and searches all
        // output since the start. Once the child has closed its end, poll still reports the
        // descriptor while read fails, so the inner loop must break on that.
        const auto readUntil = [&](const std::string& wanted) {
            return vantor::testing::WaitUntil(
                [&] {
                    pollfd p{terminal, POLLIN, 0};
                    char buffer[512];
                    while (::poll(&p, 1, 0) > 0) {
                        const ssize_t n = ::read(terminal, buffer, sizeof buffer);
                        if (n <= 0) break;
                        seen.append(buffer, static_cast<std::size_t>(n));
                    }
                    return seen.find(wanted) != std::string::npos;
                },
                30000);
        };
        // Typing waits for the prompt; characters sent earlier could be echoed before the program
        // turns echo off, and the check for "abc" below would fail.
        ASSERT_TRUE(readUntil("Password for 02:00:5E:66:00:04: ")) << seen;
        ASSERT_EQ(::write(terminal, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
        EXPECT_TRUE(readUntil("nothing was sent")) << seen;
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ::close(terminal);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 5);
        // The terminal turns each line feed into carriage return and line feed, hence \r\n. It
        // directly follows the prompt, which shows that the program ended the prompt's line
        // itself.
        EXPECT_NE(seen.find("Password for 02:00:5E:66:00:04: \r\nvantor-cli: no password was given; nothing was sent"),
                  std::string::npos)
            << seen;
        EXPECT_EQ(seen.find("abc"), std::string::npos) << "no echo";
    }
    // Checked once for all four runs, over every device in the shared log. This relies on no other
    // case of this fixture sending a set-address request.
    EXPECT_TRUE(SharedRequests("set-address").empty());
}

TEST_F(HostileInLab, OutputThatCannotBeWrittenIsExitSix)
{
    QProcess cli;
    // Every write to /dev/full fails with "no space left", while standard error stays a pipe and
    // can still carry the message.
    cli.setStandardOutputFile(QStringLiteral("/dev/full"));
    cli.start(QStringLiteral(VANTOR_CLI_PATH), {"scan", "--timeout", "1"});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 6);
    EXPECT_EQ(cli.readAllStandardError(), "vantor-cli: could not write the output: No space left on device\n");
}

}  // namespace
}  // namespace vantor::cli
