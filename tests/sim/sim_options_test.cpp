// SPDX-License-Identifier: Apache-2.0
#include "sim/sim_options.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include "sim/fleet_generator.h"
#include "sim/host_namespace.h"
#include "sim/interface_choice.h"
#include "sim/sim_app.h"
#include "sim_test_support.h"

namespace vantor::sim {
namespace {

using testing::Ip;

// Adds the program's name in front, since ParseCommandLine reads a full argument list like the one
// main receives. The list is taken by value, so the caller's own stays as it was.
CommandLine Parse(QStringList args)
{
    args.prepend("vantor-sim");
    return ParseCommandLine(args);
}

// For command lines that should parse. A usage error is recorded as a failure with its text, and
// the test then goes on with default options. A line that only asks for text, such as --help,
// gives default options too but records no failure, so tests of those call Parse.
SimOptions Options(const QStringList& args)
{
    const CommandLine c = Parse(args);
    if (auto* e = std::get_if<UsageError>(&c)) ADD_FAILURE() << e->text.toStdString();
    return std::holds_alternative<SimOptions>(c) ? std::get<SimOptions>(c) : SimOptions{};
}

// What a run without options does is told in two places, the manual and
// the parser; each default the manual names must be the one a bare command
// line gets.
TEST(Manual, NamesTheDefaultsABareCommandLineGets)
{
    const SimOptions o = Options({});
    const QString manual = ManualText();
    // The parsed defaults are kept as text and compared as text, so the manual has to write a
    // number just as QString::number does: 0.5 and not 0.50.
    const struct {
        const char* option;
        QString parsed;
    } defaults[] = {
        {"seed", QString::number(o.seed)},
        {"network", FormatNetwork(o.network)},
        {"delay", QString::number(o.timing.delayMs)},
        {"jitter", QString::number(o.timing.jitterMs)},
        {"loss", QString::number(o.timing.lossPercent)},
    };
    for (const auto& d : defaults) {
        SCOPED_TRACE(d.option);
        // The line break and indent find the option's own entry and not a mention in running text.
        // The space after the name keeps a longer option with the same beginning from matching.
        const qsizetype at = manual.indexOf(QStringLiteral("\n    --%1 ").arg(QLatin1String(d.option)));
        ASSERT_GE(at, 0);
        // The entry ends where the next option's line begins. The search starts one past `at`
        // because the entry's own first line fits this pattern too and would leave an empty slice.
        const qsizetype next = manual.indexOf(QStringLiteral("\n    -"), at + 1);
        // The value runs up to a comma, a closing bracket or white space: "(default 5, ...)" gives
        // "5". A full stop right after the value would be captured with it and fail the
        // comparison.
        const auto stated = QRegularExpression(QStringLiteral("default ([^,)\\s]+)")).match(manual.mid(at, next - at));
        ASSERT_TRUE(stated.hasMatch());
        EXPECT_EQ(stated.captured(1), d.parsed);
    }
}

TEST(CommandLine, EveryOption)
{
    // The seed is 2^64 - 1, the largest a 64-bit unsigned number holds, so parsing through a
    // signed or narrower type would show here.
    const SimOptions o = Options({"--devices",
                                  "10000",
                                  "--seed",
                                  "18446744073709551615",
                                  "--network",
                                  "203.0.113.0/24",
                                  "--dhcp-pool",
                                  "203.0.113.100-203.0.113.200",
                                  "--delay",
                                  "5",
                                  "--jitter",
                                  "100",
                                  "--loss",
                                  "12.5",
                                  "--malformed",
                                  "7",
                                  "--interface",
                                  "veth0",
                                  "--log",
                                  "/tmp/x.log",
                                  "--allow-host-network"});
    EXPECT_EQ(o.devices, 10000u);
    EXPECT_EQ(o.seed, 18446744073709551615u);
    EXPECT_EQ(FormatNetwork(o.network), "203.0.113.0/24");
    // The pool is optional, and the lines below dereference it.
    ASSERT_TRUE(o.dhcpPool);
    EXPECT_EQ(o.dhcpPool->first, Ip("203.0.113.100"));
    EXPECT_EQ(o.dhcpPool->last, Ip("203.0.113.200"));
    EXPECT_EQ(o.timing.delayMs, 5u);
    EXPECT_EQ(o.timing.jitterMs, 100u);
    // 12.5 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(o.timing.lossPercent, 12.5);
    EXPECT_EQ(o.malformed, 7);
    EXPECT_EQ(o.interfaceName, "veth0");
    EXPECT_EQ(o.logPath, "/tmp/x.log");
    EXPECT_TRUE(o.allowHostNetwork);
    // Parsed on its own because --config is refused together with --devices.
    EXPECT_EQ(Options({"--config", "fleet.json"}).configPath, "fleet.json");
}

TEST(CommandLine, BadValuesAreUsageErrorsNamingTheOption)
{
    struct Case {
        QStringList args;
        const char* named;
    } cases[] = {
        {{"--devices", "0"}, "--devices"},
        {{"--devices", "ten"}, "--devices"},
        {{"--devices", "-3"}, "--devices"},
        {{"--devices", "1000001"}, "--devices"},
        {{"--seed", "x"}, "--seed"},
        {{"--network", "203.0.113.7/24"}, "--network"},
        {{"--dhcp-pool", "203.0.113.9"}, "--dhcp-pool"},
        {{"--dhcp-pool", "203.0.113.9-203.0.113.1"}, "--dhcp-pool"},
        {{"--delay", "600001"}, "--delay"},
        {{"--jitter", "-1"}, "--jitter"},
        {{"--loss", "100.5"}, "--loss"},
        {{"--loss", "nan"}, "--loss"},
        {{"--malformed", "101"}, "--malformed"},
        {{"--config", "f.json", "--devices", "3"}, "--config"},
        {{"--no-such-option"}, "no-such-option"},
        {{"stray"}, "stray"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CommandLine parsed = Parse(c.args);
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed));
        EXPECT_TRUE(std::get<UsageError>(parsed).text.contains(c.named))
            << std::get<UsageError>(parsed).text.toStdString();
    }
}

TEST(CommandLine, DhcpPoolDefaultsAndMask)
{
    const Network bench{Ip("198.18.0.0"), 15};
    const AddressRange pool = DefaultDhcpPool(bench);
    EXPECT_EQ(pool.first, Ip("198.19.0.0"));
    EXPECT_EQ(pool.last, Ip("198.19.255.254"));
    EXPECT_EQ(DhcpMask(pool, bench), Ip("255.254.0.0"));

    // The same halving in a /24: 256 addresses, so the upper half starts at .128 and stops at
    // .254, short of the broadcast address .255. The pool outside this network spans third octets
    // 0 to 3, which differ in their low two bits, hence a /22 and 255.255.252.0.
    const Network lab{Ip("203.0.113.0"), 24};
    EXPECT_EQ(DefaultDhcpPool(lab).first, Ip("203.0.113.128"));
    EXPECT_EQ(DefaultDhcpPool(lab).last, Ip("203.0.113.254"));
    // A pool outside the network gets the mask of its own smallest network.
    EXPECT_EQ(DhcpMask({Ip("10.20.0.10"), Ip("10.20.3.200")}, lab), Ip("255.255.252.0"));
}

TEST(Manual, IsComplete)
{
    const CommandLine help = Parse({"--help"});
    ASSERT_TRUE(std::holds_alternative<ShowText>(help));
    const QString manual = std::get<ShowText>(help).text;
    EXPECT_EQ(manual, ManualText());
    // OptionNames gives the names without dashes. Going through that list means an option added to
    // it fails here until the manual has it.
    for (const QString& option : OptionNames()) EXPECT_TRUE(manual.contains("--" + option)) << option.toStdString();
    for (const char* field : {"mac", "ip", "mask", "name", "firmware", "serial", "password", "link", "ready",
                              "firstText", "counters", "secondText", "ping", "silent", "delayMs"}) {
        // The indent asks for the field in an indented listing, not just somewhere in a sentence.
        EXPECT_TRUE(manual.contains(QString("    ") + field)) << field;
    }
    for (const char* section : {"USAGE", "NETWORK SAFETY", "OPTIONS", "REQUEST LOG", "CONFIGURATION", "EXIT CODES"}) {
        EXPECT_TRUE(manual.contains(section)) << section;
    }
    EXPECT_TRUE(manual.contains("private network namespace"));
    EXPECT_TRUE(manual.contains("\"mac\": \"02:00:5E:10:00:01\""));  // the configuration example
    EXPECT_TRUE(std::holds_alternative<ShowText>(Parse({"-h"})));
    // Only the name and the space are fixed, so a new version number leaves this test alone.
    EXPECT_TRUE(std::get<ShowText>(Parse({"--version"})).text.startsWith("vantor-sim "));
}

struct RunResult {
    int code;
    QString out;
    QString err;
};

// Runs the sim inside the test process with both output streams going to strings. A QTextStream on
// a QString appends to it directly, so nothing needs flushing before the result is copied out.
RunResult RunWith(QStringList args)
{
    args.prepend("vantor-sim");
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int code = RunSim(args, outStream, errStream);
    return {code, out, err};
}

// These end before the sim opens a socket, so they are safe anywhere.
TEST(RunSim, ExitCodesBeforeTheNetwork)
{
    QTemporaryDir dir;
    const QString bad = dir.filePath("fleet.json");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Well-formed JSON whose only bad octet is the mask's 256, so the run gets as far as checking
    // the field.
    file.write(R"({"devices": [{"mac": "02:00:5E:10:00:01", "ip": "10.0.0.1", "mask": "255.0.0.256"}]})");
    // Closing writes out what QFile still buffers, before RunSim opens the file by its path.
    file.close();

    const RunResult config = RunWith({"--config", bad});
    EXPECT_EQ(config.code, exit_code::BadUsage);
    EXPECT_EQ(
        config.err.toStdString(),
        "vantor-sim: " + bad.toStdString() +
            ": devices[0] (02:00:5E:10:00:01): field \"mask\" \"255.0.0.256\" is not a dotted-quad IPv4 address\n");

    const RunResult usage = RunWith({"--loss", "200"});
    EXPECT_EQ(usage.code, exit_code::BadUsage);
    EXPECT_TRUE(usage.err.startsWith("vantor-sim: --loss 200"));

    // Each option is valid by itself; together they fail, as a /24 has only 256 addresses for 300
    // devices.
    const RunResult tooMany = RunWith({"--devices", "300", "--network", "203.0.113.0/24"});
    EXPECT_EQ(tooMany.code, exit_code::BadUsage);

    const RunResult help = RunWith({"--help"});
    EXPECT_EQ(help.code, exit_code::Stopped);
    EXPECT_EQ(help.out, ManualText());
    EXPECT_TRUE(help.err.isEmpty());
}

TEST(HostNetwork, ADefaultRouteMeansARealNetwork)
{
    const QByteArray header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    const QByteArray defaultRoute = "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
    const QByteArray subnet = "veth0\t007100CB\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
    EXPECT_TRUE(RouteTableHasDefault(header + defaultRoute + subnet));
    EXPECT_FALSE(RouteTableHasDefault(header + subnet));
    EXPECT_FALSE(RouteTableHasDefault(header));
    EXPECT_FALSE(RouteTableHasDefault(""));
}

TEST(InterfaceChoice, ByNameOrTheFirstThatCanBroadcast)
{
    // After name and index come up, can broadcast and loopback. With no name given, the first
    // three are passed over: lo and tun0 cannot broadcast and eth-down is not up, which leaves
    // veth-a.
    const QList<InterfaceInfo> all{
        {"lo", 1, true, false, true},     {"eth-down", 2, false, true, false}, {"tun0", 3, true, false, false},
        {"veth-a", 4, true, true, false}, {"veth-b", 5, true, true, false},
    };
    // Naming an interface lifts the need to broadcast, so lo is accepted, but not the need to be
    // up, so eth-down is still an error.
    struct Case {
        const char* wanted;
        const char* chosen;  // nullptr: an error
    } cases[] = {
        {"", "veth-a"}, {"veth-b", "veth-b"}, {"lo", "lo"}, {"eth-down", nullptr}, {"nonesuch", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted);
        const auto choice = ChooseInterface(all, c.wanted);
        if (c.chosen) {
            ASSERT_TRUE(std::holds_alternative<InterfaceInfo>(choice));
            EXPECT_EQ(std::get<InterfaceInfo>(choice).name, c.chosen);
        } else {
            ASSERT_TRUE(std::holds_alternative<QString>(choice));
            EXPECT_TRUE(std::get<QString>(choice).contains(c.wanted));
        }
    }
    // Only the three unsuitable ones are offered, so the answer is a message that points the user
    // to --interface.
    const auto none = ChooseInterface({all[0], all[1], all[2]}, "");
    ASSERT_TRUE(std::holds_alternative<QString>(none));
    EXPECT_TRUE(std::get<QString>(none).contains("--interface"));
}

}  // namespace
}  // namespace vantor::sim
