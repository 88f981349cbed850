// SPDX-License-Identifier: Apache-2.0
// The command line: what each command line becomes, and what a wrong one is
// told, in the order the window's dialogs check the same entries.
#include "cli/command_line.h"

#include <QFile>
#include <QRegularExpression>
#include <utility>

#include "cli/exit_codes.h"

#include <gtest/gtest.h>

namespace vantor::cli {
namespace {

// The address the device commands below are given. They spell it with colons or dashes, in either
// case, and each spelling has to parse to these six bytes.
const MacAddress Mac{0x02, 0x00, 0x5E, 0x10, 0x00, 0x01};

// Puts the program's name in front, as it stands first in a real command line, so the tests list
// only the words after it. An empty list therefore still reaches the parser as one word, which is
// the "no command" case.
ParsedCommandLine Parse(const QStringList& words)
{
    return ParseCommandLine(QStringList{QStringLiteral("vantor-cli")} + words);
}

// Unwraps two layers: the parse result is a UsageError, a ShowText or a Command, and Command is
// itself a variant over the kinds of command. `T` has to be one of those kinds. A wrong result is
// recorded with ADD_FAILURE, since the ASSERT macros return void and cannot be used in a function
// that returns a value. The test then goes on with a default `T`, so one bad parse can also fail
// the expectations that follow; the first message is the one to read.
template <typename T>
T CommandOf(const QStringList& words)
{
    const auto parsed = Parse(words);
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        ADD_FAILURE() << "usage error: " << error->text.toStdString();
        return {};
    }
    const auto* command = std::get_if<Command>(&parsed);
    // The null test has to come first: for a ShowText get_if gives null, and `*command` would be
    // read through it.
    if (!command || !std::holds_alternative<T>(*command)) {
        ADD_FAILURE() << "not the expected command";
        return {};
    }
    return std::get<T>(*command);
}

// Gives each command no more than it needs, so the values checked are the parser's own defaults.
// They differ by command: 3 seconds for a scan, 5 for link, 20 for set-ip.
TEST(CommandLine, DefaultsOfEachCommand)
{
    const auto scan = CommandOf<ScanCommand>({"scan"});
    EXPECT_EQ(scan.wait, Millis{3000});
    EXPECT_EQ(scan.format, Format::Table);

    const auto version = CommandOf<VersionCommand>({"version", "02:00:5E:10:00:01"});
    EXPECT_EQ(version.mac, Mac);
    EXPECT_EQ(version.wait, Millis{3000});

    const auto ping = CommandOf<PingCommand>({"ping", "02:00:5E:10:00:01", "10.1.2.3"});
    // The first part of the quad is the highest byte: 10, 1, 2, 3 become 0A, 01, 02, 03.
    EXPECT_EQ(ping.target, 0x0A010203u);
    EXPECT_EQ(ping.count, 1u);
    EXPECT_EQ(ping.size, 32u);
    // Compared with the function and not with a number, because the default depends on the count,
    // here 1. The wait for the scan is a value of its own.
    EXPECT_EQ(ping.wait, DefaultPingWait(1));
    EXPECT_EQ(ping.scanWait, Millis{3000});

    const auto link = CommandOf<LinkCommand>({"link", "02:00:5E:10:00:01"});
    EXPECT_EQ(link.wait, Millis{5000});

    // `--dhcp` is enough to choose the mode; no address or mask has to come with it. Reading the
    // password from standard input has to be asked for, so it is off here.
    const auto setIp = CommandOf<SetIpCommand>({"set-ip", "02:00:5E:10:00:01", "--dhcp"});
    EXPECT_EQ(setIp.mode, AddressMode::Dhcp);
    EXPECT_FALSE(setIp.passwordStdin);
    EXPECT_EQ(setIp.wait, Millis{20000});

    const auto watch = CommandOf<WatchCommand>({"watch"});
    EXPECT_EQ(watch.interval, Millis{5000});
    EXPECT_EQ(watch.format, Format::JsonLines) << "a stream of events reads best as JSON Lines";
}

TEST(CommandLine, OptionsAreTaken)
{
    // Mixes the two ways of giving a value, as the next word (`--count 100`) and joined
    // (`--size=200`). Count and size are at the top of their ranges, 100 and 200, so this also
    // shows that the limits themselves are accepted.
    const auto ping = CommandOf<PingCommand>({"ping", "02-00-5e-10-00-01", "0.0.0.0", "--count", "100", "--size=200",
                                              "--scan-timeout", "0.25", "--format", "json"});
    EXPECT_EQ(ping.mac, Mac);
    EXPECT_EQ(ping.target, 0u);
    EXPECT_EQ(ping.count, 100u);
    EXPECT_EQ(ping.size, 200u);
    EXPECT_EQ(ping.wait, DefaultPingWait(100)) << "the default wait grows with the count";
    // Seconds may have a fraction, and it is kept in milliseconds: 0.25 becomes 250.
    EXPECT_EQ(ping.scanWait, Millis{250});
    EXPECT_EQ(ping.format, Format::Json);

    // Options may come before the arguments too.
    const auto setIp = CommandOf<SetIpCommand>({"set-ip", "--address", "203.0.113.77", "--mask", "255.255.255.0",
                                                "--password-stdin", "--timeout", "7", "02:00:5e:10:00:01",
                                                "--format", "csv"});
    EXPECT_EQ(setIp.mac, Mac);
    // No option names the fixed mode; giving `--address` and `--mask` chooses it.
    EXPECT_EQ(setIp.mode, AddressMode::Fixed);
    // 203, 0, 113, 77 are CB, 00, 71, 4D in hexadecimal, highest byte first.
    EXPECT_EQ(setIp.address, 0xCB00714Du);
    EXPECT_EQ(setIp.mask, 0xFFFFFF00u);
    EXPECT_TRUE(setIp.passwordStdin);
    EXPECT_EQ(setIp.wait, Millis{7000});
    EXPECT_EQ(setIp.format, Format::Csv);

    EXPECT_EQ(CommandOf<ScanCommand>({"scan", "--timeout", "1.5"}).wait, Millis{1500});
    // jsonl is taken by the commands that can give a list of results: scan, adapters, and set-ip
    // with a plan. UsageErrors below has the commands that refuse it.
    EXPECT_EQ(CommandOf<ScanCommand>({"scan", "--format", "jsonl"}).format, Format::JsonLines);
    EXPECT_EQ(CommandOf<AdaptersCommand>({"adapters", "--format", "jsonl"}).format, Format::JsonLines);
    // With `--plan` no MAC is among the words, though set-ip for one device needs one.
    EXPECT_EQ(CommandOf<SetIpCommand>({"set-ip", "--plan", "site.csv", "--format", "jsonl"}).format, Format::JsonLines);
    const auto watch =
        CommandOf<WatchCommand>({"watch", "--interval", "1", "--format", "table", "--interface", "eth1"});
    // One second is the shortest interval taken; UsageErrors below shows 0.5 being refused.
    EXPECT_EQ(watch.interval, Millis{1000});
    EXPECT_EQ(watch.format, Format::Table);
    EXPECT_EQ(watch.interfaces, QStringList{"eth1"}) << "watch sends, so it takes the adapters too";
    // `--interface` may be repeated. Each use adds a name, and the names keep the order in which
    // they were given.
    const auto doctor = CommandOf<DoctorCommand>(
        {"doctor", "--interface", "eth0", "--interface", "eth1", "--timeout", "1", "--format", "json"});
    EXPECT_EQ(doctor.wait, Millis{1000});
    EXPECT_EQ(doctor.format, Format::Json);
    EXPECT_EQ(doctor.interfaces, (QStringList{"eth0", "eth1"}));
    EXPECT_EQ(CommandOf<DoctorCommand>({"doctor"}).wait, DefaultScanWait);
    // A timeout that is given replaces the wait worked out from the count.
    EXPECT_EQ(CommandOf<PingCommand>({"ping", "02:00:5E:10:00:01", "1.1.1.1", "--timeout", "2"}).wait, Millis{2000});
}

// One wrong command line and what it is told. The rows below fill the fields by position, so the
// order of the fields matters, and a row that sets `hint` has to write `partial` too.
struct ErrorCase {
    // Shown by SCOPED_TRACE when the row fails, to tell which one it was.
    const char* why;
    // The words after the program's name, which Parse adds.
    QStringList words;
    QString text;          // the whole message, or a part of it when `partial`
    // A partial text has to be the beginning of the message; it is not searched for further in.
    bool partial = false;
    bool hint = true;      // whether a --help is pointed to
};

// The expected texts are written out in full and not built from the parser's own lists. Adding a
// command, a format or a limit therefore means changing the rows that name it.
TEST(CommandLine, UsageErrors)
{
    // What follows the rejected word in every MAC error. It starts with a line break, so the first
    // line holds only the word that was wrong. As the message already explains the form, these
    // rows expect no pointer to `--help`.
    const QString macRule = QStringLiteral(
        "\nA MAC is six hexadecimal pairs separated by colons or by dashes, in any\n"
        "case: 02:00:5E:10:00:01 or 02-00-5e-10-00-01.");
    // A few rows belong together. The MAC errors repeat the rejected word, but a surplus word is
    // not repeated, as it may be a password typed in the wrong place. set-ip refuses jsonl for one
    // device and says when it would be taken. The upper limit of a timeout is tried with 3601, one
    // above the 3600 that the message allows.
    const std::vector<ErrorCase> cases{
        {"no command", {}, "a command is needed: scan, watch, version, ping, link, set-ip, adapters, doctor"},
        {"unknown command", {"find"},
         "unknown command 'find'; the commands are scan, watch, version, ping, link, set-ip, adapters, doctor"},
        {"unknown option", {"scan", "--all"}, "Unknown option 'all'."},
        {"missing MAC", {"version"}, "version takes the arguments MAC"},
        {"missing target", {"ping", "02:00:5E:10:00:01"}, "ping takes the arguments MAC TARGET"},
        {"extra word is not echoed", {"link", "02:00:5E:10:00:01", "hunter2"}, "link takes the arguments MAC"},
        {"scan takes no arguments", {"scan", "x"}, "scan takes no arguments"},
        {"bad format", {"scan", "--format", "xml"}, "--format takes table, json, csv or jsonl"},
        {"JSON Lines only where results come one by one", {"version", "02:00:5E:10:00:01", "--format", "jsonl"},
         "--format takes table, json or csv"},
        {"a stream of events has no JSON array", {"watch", "--format", "json"}, "--format takes jsonl or table"},
        {"one device's set-ip has one result, not a list",
         {"set-ip", "02:00:5E:10:00:01", "--dhcp", "--format", "jsonl"},
         "--format takes table, json or csv; jsonl only with --plan"},
        {"watch faster than a scan can answer", {"watch", "--interval", "0.5"}, "--interval takes at least 1 second"},
        {"doctor writes no csv", {"doctor", "--format", "csv"}, "--format takes table or json"},
        {"doctor takes no MAC", {"doctor", "02:00:5E:10:00:01"}, "doctor takes no arguments"},
        {"zero timeout", {"scan", "--timeout", "0"}, "--timeout takes a number of seconds greater than 0, at most 3600"},
        {"timeout not a number", {"version", "02:00:5E:10:00:01", "--timeout", "soon"},
         "--timeout takes a number of seconds greater than 0, at most 3600"},
        {"scan timeout too long", {"link", "02:00:5E:10:00:01", "--scan-timeout", "3601"},
         "--scan-timeout takes a number of seconds greater than 0, at most 3600"},
        {"option of another command", {"scan", "--count", "3"}, "Unknown option 'count'."},
        {"dhcp and fixed", {"set-ip", "02:00:5E:10:00:01", "--dhcp", "--address", "1.2.3.4"},
         "--dhcp excludes --address and --mask"},
        {"no mode", {"set-ip", "02:00:5E:10:00:01"}, "set-ip needs --dhcp, or --address and --mask, or --plan"},
        {"password option", {"set-ip", "02:00:5E:10:00:01", "--dhcp", "--password=hunter2"},
         "a password is never taken from the command line: type it at the prompt, or give it as one line of "
         "standard input with --password-stdin"},
        {"password option, separate value", {"set-ip", "02:00:5E:10:00:01", "--dhcp", "--password", "hunter2"},
         "a password is never taken from the command line", true},
        {"MAC too short", {"version", "02:00:5E:10:00"}, "not a MAC address: 02:00:5E:10:00" + macRule, false, false},
        {"MAC with mixed separators", {"version", "02:00-5E:10:00:01"}, "not a MAC address: 02:00-5E:10:00:01" + macRule,
         false, false},
        {"MAC with a non-hex digit", {"link", "0G:00:5E:10:00:01"}, "not a MAC address: 0G:00:5E:10:00:01" + macRule,
         false, false},
        {"MAC without separators", {"link", "02005E100001"}, "not a MAC address: 02005E100001" + macRule, false, false},
        {"help for no command", {"help", "nothing"},
         "help takes one of: scan, watch, version, ping, link, set-ip, adapters, doctor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const auto parsed = Parse(c.words);
        const auto* error = std::get_if<UsageError>(&parsed);
        // Has to be an ASSERT, as `error` is read through below. It ends the whole test, so the
        // rows after a failing one are not tried.
        ASSERT_NE(error, nullptr);
        if (c.partial) {
            EXPECT_TRUE(error->text.startsWith(c.text)) << error->text.toStdString();
        } else {
            EXPECT_EQ(error->text, c.text);
        }
        // hunter2 plays the password in the rows that have one. The check matters most for the
        // partial row, where the rest of the message is not compared and could otherwise repeat
        // the password unnoticed.
        EXPECT_FALSE(error->text.contains(QStringLiteral("hunter2")));
        // Only whether there is a hint is compared, not its wording.
        EXPECT_EQ(error->helpHint.has_value(), c.hint);
    }
}

// The ping test dialog's checks, in its order: the numbers are read first
// (count, then size), then the target, then the ranges (size before count),
// each number's error named by its option. The rule's every case is in
// tests/protocol/entry_rules_test.cpp; these show it is the one applied here.
TEST(CommandLine, PingChecksInTheDialogsOrder)
{
    // The four messages more than one wrong entry competes for. None names an option, unlike the
    // errors from reading the numbers, which begin with `--count:` or `--size:`.
    const QString quad = QStringLiteral("IP address must be dotted quad format: 123.123.123.123");
    const QString incorrect = QStringLiteral("Incorrect IP Address");
    const QString size = QStringLiteral("The ping size must be between 1 to 200");
    const QString count = QStringLiteral("The ping number must be between 1 to 100");
    // The entries are kept as text, just as typed, since how they are read is part of what is
    // tested.
    struct Case {
        const char* target;
        const char* count;  // nullptr: not given
        const char* size;
        QString text;       // empty: accepted
    };
    const std::vector<Case> cases{
        {"10.0.0.1", "abc", "0", "--count: Please enter a positive integer."},
        {"bad", "-1", "32", "--count: Please enter a positive integer."},
        {"bad", "1", "x", "--size: Please enter a positive integer."},
        {"bad", "0", "0", quad},
        {"224.0.0.1", "0", "0", incorrect},
        {"10.0.0.1", "0", "0", size},
        {"10.0.0.1", "0", "32", count},
        {"127.0.0.1", " +7 ", "\t32", {}},
    };
    for (const auto& c : cases) {
        // The trace shows "-" for an option that is not given, which tells it from one given as an
        // empty text.
        SCOPED_TRACE(QStringLiteral("target '%1' count %2 size %3")
                         .arg(QLatin1String(c.target), QLatin1String(c.count ? c.count : "-"),
                              QLatin1String(c.size ? c.size : "-"))
                         .toStdString());
        QStringList words{"ping", "02:00:5E:10:00:01", c.target};
        // Joined with "=", so that a value such as "-1" or " +7 " stays in one word with its
        // option.
        if (c.count) words << QStringLiteral("--count=%1").arg(QLatin1String(c.count));
        if (c.size) words << QStringLiteral("--size=%1").arg(QLatin1String(c.size));
        const auto parsed = Parse(words);
        // An accepted row has no error to compare, so it ends here. Only the kind of result is
        // checked, not the numbers in it.
        if (c.text.isEmpty()) {
            EXPECT_TRUE(std::holds_alternative<Command>(parsed));
            continue;
        }
        const auto* error = std::get_if<UsageError>(&parsed);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->text, c.text);
        EXPECT_FALSE(error->helpHint.has_value()) << "the message says it all";
    }
}

// The set address dialog's checks: address before mask, a missing option is
// an empty field, and DHCP looks at neither (the rule's every case is in
// tests/protocol/entry_rules_test.cpp).
TEST(CommandLine, SetIpChecksLikeTheSetAddressDialog)
{
    const QString address = QStringLiteral("IP address must be dotted quad format: 123.123.123.123");
    const QString mask = QStringLiteral("Subnet mask must be dotted quad format: 255.255.255.0");
    // Only the options differ from row to row; the command and the MAC are added in the loop.
    struct Case {
        QStringList options;
        QString text;  // empty: accepted
    };
    // The first row has both entries wrong and is told about the address, which shows the order.
    // An address given as "" gets the same message as one left out. One of the two options is
    // enough to choose a fixed address; with neither of them and no `--dhcp`, the "no mode"
    // message of UsageErrors comes instead.
    const std::vector<Case> cases{
        {{"--address", "", "--mask", "nonsense"}, address},
        {{"--mask", "255.255.255.0"}, address},  // a missing field is an empty one
        {{"--address", "10.0.0.5"}, mask},
        {{"--address", "010.000.000.005", "--mask", "255.0.0.0"}, {}},
        {{"--dhcp"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        const auto parsed = Parse(QStringList{"set-ip", "02:00:5E:10:00:01"} + c.options);
        if (c.text.isEmpty()) {
            EXPECT_TRUE(std::holds_alternative<Command>(parsed));
            continue;
        }
        // From here on the row expects an error; accepted rows have left the loop body above.
        const auto* error = std::get_if<UsageError>(&parsed);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->text, c.text);
    }
    // The table only shows that this address is accepted; here its value is checked. Read as
    // octal, 010 would be 8 and the result 0x08000005, but it is read as decimal 10, which is 0A.
    EXPECT_EQ(CommandOf<SetIpCommand>({"set-ip", "02:00:5E:10:00:01", "--address", "010.000.000.005", "--mask",
                                       "255.0.0.0"})
                  .address,
              0x0A000005u)
        << "leading zeros are not octal";
}

TEST(CommandLine, HelpAndVersionAreShown)
{
    // Three ways to ask for the program's help, all with the same text.
    for (const QStringList& words : {QStringList{"--help"}, QStringList{"-h"}, QStringList{"help"}}) {
        const auto parsed = Parse(words);
        ASSERT_TRUE(std::holds_alternative<ShowText>(parsed));
        EXPECT_EQ(std::get<ShowText>(parsed).text, ProgramHelp());
    }
    // Goes through the program's own list of commands, so a new command is covered without a
    // change here.
    for (const QString& command : CommandNames()) {
        SCOPED_TRACE(command.toStdString());
        const auto help = CommandHelp(command);
        // Has to hold before `*help` is read in the loop below.
        ASSERT_TRUE(help.has_value());
        // Help comes before the checks of the arguments: `--help` works without the MAC that some
        // commands need, and `-h` is answered even when a word after it could not be a MAC.
        for (const QStringList& words : {QStringList{command, "--help"}, QStringList{"help", command},
                                         QStringList{command, "-h", "not-a-mac"}}) {
            const auto parsed = Parse(words);
            ASSERT_TRUE(std::holds_alternative<ShowText>(parsed));
            EXPECT_EQ(std::get<ShowText>(parsed).text, *help);
        }
    }
    // The option, not the `version` command, which takes a MAC. Only the start of the text is
    // compared, so the test does not change with each release.
    const auto version = Parse({"--version"});
    ASSERT_TRUE(std::holds_alternative<ShowText>(version));
    EXPECT_TRUE(std::get<ShowText>(version).text.startsWith(QStringLiteral("vantor-cli ")));
}

// --format's help is made from the formats the parser takes, so each is
// named, and set-ip's says which one needs a plan.
TEST(CommandLine, FormatHelpNamesWhatTheParserTakes)
{
    // Each entry ends with its line break, so a format added at the end of the list would no
    // longer match. The blanks count too: they are the columns of the help text, and the second
    // line of set-ip's entry is indented to match.
    const std::vector<std::pair<const char*, const char*>> cases{
        {"scan", "--format F            table (default), json, csv or jsonl\n"},
        {"watch", "--format F            jsonl (default) or table\n"},
        {"version", "--format F            table (default), json or csv\n"},
        {"set-ip", "--format F            table (default), json or csv;\n"
                   "                        with --plan also jsonl\n"},
        {"adapters", "--format F            table (default), json, csv or jsonl\n"},
        {"doctor", "--format F            table (default) or json\n"},
    };
    for (const auto& [command, entry] : cases) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(CommandHelp(QLatin1String(command))->contains(QLatin1String(entry)))
            << CommandHelp(QLatin1String(command))->toStdString();
    }
}

// What a reader of --help or the manual needs: every option of every
// command, and every exit code with its meaning.
TEST(CommandLine, HelpAndManualDescribeEveryOption)
{
    // VANTOR_CLI_MANUAL is a macro for the manual's path. It has to be a string literal, since
    // QStringLiteral takes nothing else.
    QFile manualFile(QStringLiteral(VANTOR_CLI_MANUAL));
    // Stops here if the manual cannot be opened. Going on with an empty text would report every
    // option as missing and hide the real cause.
    ASSERT_TRUE(manualFile.open(QIODevice::ReadOnly)) << VANTOR_CLI_MANUAL;
    // groff writes a minus as \-; the manual is compared as it reads.
    const QString manual = QString::fromUtf8(manualFile.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    const QString program = ProgramHelp();
    for (const QString& command : CommandNames()) {
        SCOPED_TRACE(command.toStdString());
        // CommandHelp gives an optional; the names come from CommandNames, and
        // HelpAndVersionAreShown checks that each of those has a help text.
        const QString help = *CommandHelp(command);
        EXPECT_TRUE(program.contains(QStringLiteral("vantor-cli ") + command));
        EXPECT_TRUE(manual.contains(QStringLiteral(".SS ") + command)) << "a section in the manual";
        // OptionNames gives the names without dashes, so they are added for the search. The help
        // searched is the command's own; the manual is searched as a whole.
        for (const QString& option : OptionNames(command)) {
            EXPECT_TRUE(help.contains(QStringLiteral("--") + option)) << option.toStdString();
            EXPECT_TRUE(manual.contains(QStringLiteral("--") + option)) << option.toStdString();
        }
    }
}

// The exit codes have one home; --help prints it and the manual, written by
// hand, lists the same codes with the same meanings, no more and no fewer.
TEST(CommandLine, HelpAndManualListTheExitCodesOfTheProgram)
{
    QFile manualFile(QStringLiteral(VANTOR_CLI_MANUAL));
    ASSERT_TRUE(manualFile.open(QIODevice::ReadOnly)) << VANTOR_CLI_MANUAL;
    const QString manual = QString::fromUtf8(manualFile.readAll()).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    // Cuts out the section on exit codes, so that numbers set in bold elsewhere in the manual are
    // not taken for codes.
    const qsizetype statusStart = manual.indexOf(QStringLiteral(".SH EXIT STATUS\n"));
    // indexOf gives -1 when the heading is missing, and the section could not be cut from there.
    ASSERT_GE(statusStart, 0);
    const qsizetype statusEnd = manual.indexOf(QStringLiteral("\n.SH "), statusStart + 1);
    // When no other section follows, statusEnd is -1; a length of -1 makes mid() take everything
    // up to the end.
    const QString status = manual.mid(statusStart, statusEnd < 0 ? -1 : statusEnd - statusStart);
    const QString program = ProgramHelp();
    // ping stands for the commands here: its help is expected to list the codes just as the
    // program's does.
    const QString ping = *CommandHelp(QStringLiteral("ping"));

    QStringList listed;
    // Takes the lines that hold `.B` and a number and nothing else, in the order of the manual; a
    // line `.B 2` gives "2".
    for (const auto& match : QRegularExpression(QStringLiteral("\\n\\.B (\\d+)\\n")).globalMatch(status)) {
        listed << match.captured(1);
    }
    QStringList codes;
    // Checks each code in three places, the program's help, ping's help and the manual, and
    // collects the codes for the comparison after the loop.
    for (const auto& [code, words] : exit_code::Meanings) {
        codes << QString::number(code);
        // The head, before the first " (" or ";", as the manual repeats it.
        const QString meaning = QString::fromUtf8(words).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // Cuts at whichever comes first: "a b (c); d" would give "a b". Line breaks were turned
        // into blanks above, so a head that runs over two lines is compared as one.
        const QString head = meaning.section(QRegularExpression(QStringLiteral(" \\(|;")), 0, 0);
        SCOPED_TRACE(head.toStdString());
        const QString line = QStringLiteral("  %1  %2").arg(code).arg(head);
        EXPECT_TRUE(program.contains(line));
        EXPECT_TRUE(ping.contains(line));
        // The manual may begin the meaning with a capital, so case is ignored. The head is escaped
        // because it goes into a pattern, where its punctuation would have a meaning of its own.
        EXPECT_TRUE(status.contains(QRegularExpression(
            QStringLiteral("\\.B %1\\n%2").arg(code).arg(QRegularExpression::escape(head)),
            QRegularExpression::CaseInsensitiveOption)));
    }
    // Compares the lists as a whole, so the manual may not have a code too many, one too few, or
    // the same codes in another order.
    EXPECT_EQ(listed, codes);
    // The loop showed that each code is in the help; the count shows that the help has no others.
    // `(?m)` lets ^ match at the start of every line, and the pattern expects codes of one digit.
    EXPECT_EQ(codes.size(), program.count(QRegularExpression(QStringLiteral("(?m)^  \\d  "))));
}

// Every kind of command the parser makes has its entry in the table, and so
// a function that runs it; an entry's lines come as they are made where the
// table says so.
TEST(CommandLine, EveryCommandRunsFromItsEntry)
{
    // Makes one default command of each kind in the variant and asks for its function. A new kind
    // is included by itself, and if it has no entry, the false at its index shows which one it is.
    // Each kind has to be default constructible for this.
    const auto runs = []<std::size_t... I>(std::index_sequence<I...>) {
        return std::vector<bool>{RunFunctionOf(Command{std::variant_alternative_t<I, Command>{}}) != nullptr...};
    }(std::make_index_sequence<std::variant_size_v<Command>>{});
    // The round brackets matter: they mean this many times true, while in braces the two would be
    // the elements of a list.
    EXPECT_EQ(runs, std::vector<bool>(std::variant_size_v<Command>, true));

    // The answer can depend on the format as well as the command. scan and set-ip with a plan
    // print line by line only as jsonl, not in their default format, while watch does so as a
    // table too.
    const std::vector<std::pair<QStringList, bool>> cases{
        {{QStringLiteral("watch")}, true},
        {{QStringLiteral("watch"), QStringLiteral("--format"), QStringLiteral("table")}, true},
        {{QStringLiteral("scan")}, false},
        {{QStringLiteral("scan"), QStringLiteral("--format"), QStringLiteral("jsonl")}, true},
        {{QStringLiteral("set-ip"), QStringLiteral("--plan"), QStringLiteral("p.csv")}, false},
        {{QStringLiteral("set-ip"), QStringLiteral("--plan"), QStringLiteral("p.csv"), QStringLiteral("--format"),
          QStringLiteral("jsonl")},
         true},
        {{QStringLiteral("doctor")}, false},
    };
    for (const auto& [words, lines] : cases) {
        SCOPED_TRACE(words.join(QLatin1Char(' ')).toStdString());
        const auto parsed = Parse(words);
        // Has to hold before the command is taken out of the result, as std::get throws on another
        // kind.
        ASSERT_TRUE(std::holds_alternative<Command>(parsed));
        EXPECT_EQ(PrintsLinesAsTheyCome(std::get<Command>(parsed)), lines);
    }
}

}  // namespace
}  // namespace vantor::cli
