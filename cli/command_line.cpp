// SPDX-License-Identifier: Apache-2.0
#include "command_line.h"

#include <QCommandLineParser>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "cli/adapters_command.h"
#include "cli/doctor_command.h"
#include "cli/exit_codes.h"
#include "cli/link_command.h"
#include "cli/ping_command.h"
#include "cli/scan_command.h"
#include "cli/set_ip_command.h"
#include "cli/version_command.h"
#include "cli/watch_command.h"
#include "protocol/address_rules.h"
#include "protocol/entry_rules.h"
#include "vantor/version.h"

namespace vantor::cli {
namespace {

// Turns the program's arguments into a ParsedCommandLine: a Command to run, a text to show or a
// UsageError. The table in Commands() drives it. ParseCommandLine finds the command's row, feeds
// its options to a QCommandLineParser, makes the checks the row declares, reads the shared values
// into Common and hands a Given to the row's build function. Help texts, lists of names and the
// run function come from the same rows, which keeps them in step with what is parsed. The order of
// the checks matters, because the first failure is the one reported.
struct OptionSpec {
    // Written without dashes, which OptionLabel adds for the help; the lookups compare this bare
    // form.
    const char* name;
    const char* valueName;  // nullptr for a flag
    const char* help;       // lines after the first are indented under it; made for --format
};

// A positional argument as the help shows it. A row that has arguments must put the MAC first,
// because ParseCommandLine reads position 0 with ReadMac; a later one, such as ping's TARGET, is
// read by the row's build function.
struct ArgumentSpec {
    const char* name;
    const char* help;
};

// The values every command shares; the result holds the first problem.
struct Common {
    // ReadCommon overwrites this with the format given or with the row's first one, so watch gets
    // jsonl and not Table when --format is missing.
    Format format = Format::Table;
    // Empty means the option was not given, which lets the build function put in its own default:
    // scan, ping and set-ip fall back to different ones.
    std::optional<Millis> wait;
    std::optional<Millis> scanWait;
    std::optional<Millis> interval;
    InterfaceNames interfaces;
    // Empty means --output was not given. ReadCommon refuses an empty file name, so the two cases
    // cannot be mixed up.
    QString output;
};

struct CommandSpec;

// What the command line gave a command once the checks every command shares
// have passed.
struct Given {
    // The parser and the common values are locals of ParseCommandLine, so a Given serves the call
    // to build and must not be kept after it.
    const QCommandLineParser& parser;
    const CommandSpec& entry;  // the command's row of the table
    const Common& common;
    MacAddress mac{};  // read when the command takes a MAC and was given one
};

// Lists of names in the table are words apart: "dhcp address mask".

// `option` cannot go with any of `others`.
struct Exclusion {
    const char* option;
    const char* others;
    // Shown as it stands, so it has to name the options itself.
    const char* text;
};

// An option that names the devices itself and so stands in for the
// arguments: with it the command takes none, and the formats it adds.
struct StandIn {
    const char* option = nullptr;
    const char* argumentsText = nullptr;  // said when arguments come with it
    const char* formats = "";
};

// One of `options` must be given.
struct OneOf {
    // At least one is asked for, not exactly one: bad combinations are left to the exclusions, and
    // --address without --mask passes here and fails in BuildSetIp.
    const char* options;
    const char* text = nullptr;
};

// How a parsed command runs: `takes` tells its own kind of Command.
struct Runner {
    bool (*takes)(const Command&);
    // Reads the Command with std::get, which throws when it holds another kind, so `takes` has to
    // have said yes first.
    int (*run)(const Command&, Environment&);
};

// Wraps a typed run function such as RunScan into the two plain pointers of a Runner. Run is a
// template argument and not a captured value, because a lambda converts to a function pointer only
// when it captures nothing.
template <class T, int (*Run)(const T&, Environment&)>
constexpr Runner RunAs{[](const Command& c) { return std::holds_alternative<T>(c); },
                       [](const Command& c, Environment& env) { return Run(std::get<T>(c), env); }};

// One command: everything the parser, the help, the completions and the
// dispatch know of it. Adding a command is one entry here, its struct in
// the Command variant, and its run function in cli/<command>_command.cpp.
struct CommandSpec {
    // Matched exactly, case included, by FindCommand, and carried in the errors that Syntax()
    // makes.
    const char* name;
    // Printed unchanged, so later lines bring their own indent, and the second form of set-ip its
    // own "vantor-cli ".
    const char* usage;  // after "vantor-cli "
    const char* summary;
    const char* description;
    std::vector<ArgumentSpec> arguments;
    // The parser knows the options listed here and --help. A new one needs its entry here and also
    // code in ReadCommon or in the build function that reads its value.
    std::vector<OptionSpec> options;
    const char* output;
    // The --format values, the default first.
    const char* formats;
    // Makes the command once the checks have passed; checks of its own values
    // that the table cannot say are made here.
    ParsedCommandLine (*build)(const Given&);
    Runner runner;
    // Its data are lines a reader may follow while it runs, in every format
    // (otherwise only in jsonl).
    bool linesAsTheyCome = false;
    StandIn standIn = {};
    // Checked in order, those of the stand-in before the arguments are counted
    // (it decides how many there are), the rest after.
    std::vector<Exclusion> exclusions = {};
    std::optional<OneOf> oneOf = {};
};

// Makes an error that carries the command's name, used for wrong options, arguments and times.
// Invalid() leaves the name unset and serves values that fail a rule of their own, such as a
// malformed MAC or a ping size out of range.
UsageError Syntax(const QString& text, const CommandSpec& c)
{
    return {text, QLatin1String(c.name)};
}

UsageError Invalid(const QString& text)
{
    return {text, std::nullopt};
}

// Its help names the formats FormatsOf() gives the command.
constexpr OptionSpec FormatOption{"format", "F", nullptr};
// Shared by ping and link, whose --timeout is the wait for the device's answer. version has just
// one wait, so there --timeout is the search itself.
constexpr OptionSpec ScanTimeoutOption{"scan-timeout", "S",
                                       "seconds to look for the device first (default 3);\n"
                                       "the search ends as soon as it answers"};
// set-ip looks at every answer before it sends: another device at the new
// address, or a second device with the same MAC, may answer late.
constexpr OptionSpec SetIpScanTimeoutOption{"scan-timeout", "S",
                                            "seconds to listen to the scan before anything is\n"
                                            "sent (default 3); the whole time, to hear every\n"
                                            "device that answers"};
constexpr OptionSpec InterfaceOption{"interface", "NAME",
                                     "send and listen only through this adapter; repeat\n"
                                     "for more (default: every adapter marked as used by\n"
                                     "vantor-cli adapters; one not used is exit code 2)"};
constexpr OptionSpec OutputOption{"output", "FILE",
                                  "write the data to FILE, in UTF-8, rather than to\n"
                                  "standard output: FILE is replaced once the\n"
                                  "command has printed its result, and left as it\n"
                                  "was when it prints none (an error); watch and\n"
                                  "jsonl add each line to FILE as it comes"};
// Kept apart from the table because --help is added to the parser by hand and has no entry in the
// rows; HelpFor and OptionHelp both print this text.
const char* const HelpOptionHelp = "show this help";
constexpr ArgumentSpec MacArgument{"MAC", "the device's MAC address, e.g. 02:00:5E:10:00:01"};

const char* const MacRule =
    "A MAC is six hexadecimal pairs separated by colons or by dashes, in any\n"
    "case: 02:00:5E:10:00:01 or 02-00-5e-10-00-01.";

// The exit codes as --help lists them, their later lines under their words.
QString ExitCodesHelp()
{
    QString text = QStringLiteral("EXIT CODES\n");
    for (const auto& [code, words] : exit_code::Meanings) {
        // Two spaces, a one-digit code and two more spaces make five columns, so the five spaces
        // put in after a line break set the later lines under the first word.
        text += QStringLiteral("  %1  ").arg(code) +
                QString::fromUtf8(words).replace(QLatin1Char('\n'), QStringLiteral("\n     ")) + QLatin1Char('\n');
    }
    return text;
}

std::variant<MacAddress, UsageError> ReadMac(const QString& text)
{
    if (auto mac = ParseMacStrict(text.toStdString())) return *mac;
    // The refusal repeats the text as typed and adds the rule, so that a user sees the accepted
    // forms without opening the help.
    return Invalid(QStringLiteral("not a MAC address: %1\n%2").arg(text, QLatin1String(MacRule)));
}

ParsedCommandLine BuildScan(const Given& g)
{
    const Common& c = g.common;
    // The braces fill ScanCommand by position, so the order here has to follow its members; the
    // other build functions that list their values this way depend on the same.
    return Command{ScanCommand{c.wait.value_or(DefaultScanWait), c.format, c.interfaces, c.output}};
}

ParsedCommandLine BuildWatch(const Given& g)
{
    const Common& c = g.common;
    const Millis interval = c.interval.value_or(DefaultWatchInterval);
    // ReadSeconds accepts fractions, so --interval 0.5 arrives as 500 ms and is refused here. This
    // is a limit of watch alone, which is why it is not among the shared checks.
    if (interval < MinWatchInterval) return Syntax(QStringLiteral("--interval takes at least 1 second"), g.entry);
    return Command{WatchCommand{interval, c.format, c.interfaces, c.output}};
}

ParsedCommandLine BuildVersion(const Given& g)
{
    const Common& c = g.common;
    // The MAC has been read by ParseCommandLine before build is called. --timeout bounds the
    // search for the device and therefore falls back to the scan's default.
    return Command{VersionCommand{g.mac, c.wait.value_or(DefaultScanWait), c.format, c.interfaces, c.output}};
}

// A command sent to one device, with the values it shares with the others.
template <class T>
T Addressed(const Given& g)
{
    // Fills the members that ping and set-ip have in common. The wait for the device's answer is
    // left to the caller, because the two commands have different defaults for it.
    T command;
    command.mac = g.mac;
    command.format = g.common.format;
    command.scanWait = g.common.scanWait.value_or(DefaultScanWait);
    command.interfaces = g.common.interfaces;
    command.output = g.common.output;
    return command;
}

ParsedCommandLine BuildPing(const Given& g)
{
    const QCommandLineParser& parser = g.parser;
    auto p = Addressed<PingCommand>(g);
    // The dialog reads its fields (count first) before it checks anything.
    std::uint32_t count = DefaultPingCount;
    std::uint32_t size = DefaultPingSize;
    // Both numbers take the same steps, count before size, so when neither can be read the message
    // names --count. The pointers let one loop body write to either variable, and an option that
    // was not given leaves its default in place.
    for (auto [name, field] : {std::pair{"count", &count}, std::pair{"size", &size}}) {
        if (!parser.isSet(QLatin1String(name))) continue;
        const QString text = parser.value(QLatin1String(name));
        // The view points into `text`, so the value is held in a local that outlives the call.
        const auto n = ReadNumberField({QStringView(text).utf16(), static_cast<std::size_t>(text.size())});
        if (!n) {
            const QLatin1String words(EntryErrorText(EntryError::NotAPositiveInteger));
            return Invalid(QStringLiteral("--%1: %2").arg(QLatin1String(name), words));
        }
        *field = *n;
    }
    // Position 1 exists because ParseCommandLine has compared the number of arguments with the
    // row's two. The ranges are checked together with the target, after both numbers were read, so
    // an unreadable size is reported ahead of a malformed address.
    const auto checked = CheckPingEntry(parser.positionalArguments().at(1).toStdString(), count, size);
    if (const auto* error = std::get_if<EntryError>(&checked)) return Invalid(QLatin1String(EntryErrorText(*error)));
    const PingEntry& entry = std::get<PingEntry>(checked);
    p.target = entry.target;
    p.count = entry.count;
    p.size = entry.size;
    // The default depends on the number of pings and has to come after count is settled. The help
    // gives it as 5 seconds plus 1 for every ping, which makes 8 for --count 3.
    p.wait = g.common.wait.value_or(DefaultPingWait(p.count));
    return Command{p};
}

ParsedCommandLine BuildLink(const Given& g)
{
    const Common& c = g.common;
    // Two waits of the same type stand side by side, first the one for the device's answer, then
    // the one for the search. Swapped, they would still compile.
    return Command{LinkCommand{g.mac, c.wait.value_or(DefaultLinkWait), c.scanWait.value_or(DefaultScanWait), c.format,
                               c.interfaces, c.output}};
}

ParsedCommandLine BuildSetIp(const Given& g)
{
    const QCommandLineParser& parser = g.parser;
    auto s = Addressed<SetIpCommand>(g);
    // The flags and the wait are read ahead of the branches, since they apply to a plan, to DHCP
    // and to a fixed address alike.
    s.passwordStdin = parser.isSet(QStringLiteral("password-stdin"));
    s.force = parser.isSet(QStringLiteral("force"));
    s.wait = g.common.wait.value_or(DefaultSetIpWait);
    // Leaves mac and mode at their defaults, as the plan's rows bring their own. ParseCommandLine
    // has by now refused a MAC, --dhcp, --address and --mask next to --plan.
    if (parser.isSet(QStringLiteral("plan"))) {
        s.plan = parser.value(QStringLiteral("plan"));
        return Command{s};
    }
    // The exclusions have ruled out --address and --mask here, so no typed address is dropped
    // unnoticed by returning early.
    if (parser.isSet(QStringLiteral("dhcp"))) {
        s.mode = AddressMode::Dhcp;
        return Command{s};
    }
    // A missing field is an empty one, which the checks below reject.
    s.mode = AddressMode::Fixed;
    // ParsePlan calls the same check for its fixed rows, so one device and a whole plan follow the
    // same rules and get the same messages.
    const auto checked = CheckFixedAddressEntry(parser.value(QStringLiteral("address")).toStdString(),
                                                parser.value(QStringLiteral("mask")).toStdString());
    if (const auto* error = std::get_if<EntryError>(&checked)) return Invalid(QLatin1String(EntryErrorText(*error)));
    s.address = std::get<FixedAddressEntry>(checked).address;
    s.mask = std::get<FixedAddressEntry>(checked).mask;
    return Command{s};
}

ParsedCommandLine BuildAdapters(const Given& g)
{
    // The row offers neither waits nor --interface, so there is nothing else to pass on.
    return Command{AdaptersCommand{g.common.format, g.common.output}};
}

ParsedCommandLine BuildDoctor(const Given& g)
{
    const Common& c = g.common;
    return Command{DoctorCommand{c.wait.value_or(DefaultScanWait), c.format, c.interfaces, c.output}};
}

// Every command, in the order --help lists them. Where a command lives: its
// entry here (help texts, options, formats, checks, how its values are read),
// its values in a struct of command_line.h, and its run in
// cli/<command>_command.cpp (set-ip --plan's rows in plan_command.cpp); what
// the runs share is in command_run.cpp.
const std::vector<CommandSpec>& Commands()
{
    // Built on the first call and kept until the program ends, so the pointers and references into
    // it stay valid. The rows are filled by position: a member added in the middle of CommandSpec
    // shifts the values behind it in each row, and some shifts would still compile because many
    // members are plain strings.
    static const std::vector<CommandSpec> commands{
        {"scan", "scan [--timeout S] [--format F]", "list the devices that answer a scan",
         "Sends the scan request twice, 300 ms apart, out of every adapter that can\n"
         "broadcast, waits, and prints each device that answered once, in the order\n"
         "the answers arrived: IP address, device name, MAC address, firmware version\n"
         "and serial number. A device's password is never printed. A MAC that two\n"
         "devices answer as (another address or serial number) is listed once, by\n"
         "its first answer, and every device behind it is named on standard error.\n"
         "When the system\n"
         "reports answers it had no room for, the scan asks again (at most three more\n"
         "times, while its time lasts) and says so on standard error; where the system\n"
         "does not report such losses, it asks once more two thirds into its time.",
         {},
         {{"timeout", "S", "seconds to wait for answers (default 3)"},
          InterfaceOption,
          FormatOption, OutputOption},
         "  table  one row per device, with a header row\n"
         "  json   an array of objects with the keys ip, name, mac, firmware, serial\n"
         "  csv    a header row ip,name,mac,firmware,serial, then one row per device\n"
         "  jsonl  one such object per line, each printed the moment its device\n"
         "         first answers",
         "table json csv jsonl", BuildScan, RunAs<ScanCommand, RunScan>},
        {"watch", "watch [--interval S] [--format F]",
         "scan again and again, and tell which devices appear, change or go",
         "Scans as scan does, once every interval, until Ctrl-C, which ends it with\n"
         "exit code 0. Prints one event per change, with its time in UTC: a device\n"
         "that answers for the first time has appeared; one whose IP address, name,\n"
         "firmware or serial number differs from its last answer has changed; one\n"
         "that did not answer 3 scans in a row is gone (and appears again if it\n"
         "comes back). Appeared and changed are printed the moment the answer\n"
         "arrives, gone at the end of the scan that made it 3. When a second device\n"
         "answers with a MAC in one scan (another address or serial number), one\n"
         "clash event names every device behind it, and that MAC has no changed\n"
         "until it has answered from one device alone for 3 scans in a row.\n\n"
         "An adapter named with --interface that goes away while watch runs\n"
         "(unplugged, asleep, down) is waited for: watch says once on standard\n"
         "error \"NAME is not there; waiting for it\", or for one that is there\n"
         "and cannot carry a scan \"NAME cannot be used (down); waiting for it\"\n"
         "(the reasons adapters gives), sends nothing through it meanwhile, and\n"
         "uses it again as soon as an adapter of that name is back.\n"
         "A name that is not there when watch starts is exit code 2.",
         {},
         {{"interval", "S", "seconds each scan lasts, at least 1 (default 5)"},
          InterfaceOption,
          FormatOption, OutputOption},
         "  jsonl  one JSON object per line with the keys time, event (appeared,\n"
         "         changed, gone or clash), ip, name, mac, firmware, serial (as the\n"
         "         device answered last); changed adds changed, an object with a\n"
         "         {\"from\": ..., \"to\": ...} object per field that changed; gone\n"
         "         adds missed, the number of scans it did not answer; clash adds\n"
         "         answers, an array with one such device object per device\n"
         "  table  the same events, one readable line each",
         "jsonl table", BuildWatch, RunAs<WatchCommand, RunWatch>, true},
        {"version", "version MAC [--timeout S] [--format F]",
         "show a device's firmware version, serial number and MAC address",
         "Finds the device by a scan and prints its firmware version, internal serial\n"
         "number and MAC address as it reported them.",
         {MacArgument},
         {{"timeout", "S", "seconds to look for the device (default 3);\nthe search ends as soon as it answers"},
          InterfaceOption, FormatOption, OutputOption},
         "  table  one line per fact\n"
         "  json   an object with the keys mac, firmware, serial\n"
         "  csv    a header row mac,firmware,serial and one row",
         "table json csv", BuildVersion, RunAs<VersionCommand, RunVersion>},
        {"ping", "ping MAC TARGET [--count N] [--size N] [--timeout S]\n"
                 "                 [--scan-timeout S] [--format F]",
         "have a device ping an IPv4 address and show its answer",
         "Finds the device by a scan, asks it to ping TARGET, and prints the status\n"
         "text it answers with: \"N packets received\" or a message of its own. The\n"
         "device pings; this PC sends no ICMP. The entries are checked in this order,\n"
         "and the first that fails is reported: the numbers must be readable\n"
         "(\"Please enter a positive integer.\"), then \"IP address must be dotted quad\n"
         "format: 123.123.123.123\", \"Incorrect IP Address\" (224.0.0.0 and above),\n"
         "\"The ping size must be between 1 to 200\", \"The ping number must be\n"
         "between 1 to 100\".",
         {MacArgument, {"TARGET", "the IPv4 address the device is to ping, as a dotted quad"}},
         {{"count", "N", "number of pings, 1 to 100 (default 1)"},
          {"size", "N", "ping size, 1 to 200 (default 32)"},
          {"timeout", "S", "seconds to wait for the device's answer\n(default 5, plus 1 for every ping)"},
          ScanTimeoutOption,
          InterfaceOption,
          FormatOption, OutputOption},
         "  table  the status text\n"
         "  json   an object with the keys mac, target, count, size, status\n"
         "  csv    a header row mac,target,count,size,status and one row",
         "table json csv", BuildPing, RunAs<PingCommand, RunPing>},
        {"link", "link MAC [--timeout S] [--scan-timeout S] [--format F]",
         "have a device test its wireless link and show its report",
         "Finds the device by a scan, asks it for a link test, and prints its status\n"
         "text (\"wireless connection is ready\" or \"wireless connection fails\") and,\n"
         "when the link is ready, its interface report with counters. A failing link\n"
         "is an answer like any other: the exit code is 0.",
         {MacArgument},
         {{"timeout", "S", "seconds to wait for the device's answer (default 5)"}, ScanTimeoutOption,
          InterfaceOption, FormatOption, OutputOption},
         "  table  the status text, then the report's lines\n"
         "  json   an object with the keys mac, status, ready (true or false) and\n"
         "         report (lines joined by \\n; empty when the link fails)\n"
         "  csv    a header row mac,status,ready,report and one row",
         "table json csv", BuildLink, RunAs<LinkCommand, RunLink>},
        {"set-ip", "set-ip MAC (--dhcp | --address A --mask M) [--password-stdin]\n"
                   "                 [--force] [--timeout S] [--scan-timeout S]\n"
                   "                 [--interface NAME]... [--format F]\n"
                   "  vantor-cli set-ip --plan FILE [--password-stdin] [--force] [--timeout S]\n"
                   "                 [--scan-timeout S] [--interface NAME]... [--format F]",
         "give a device a new IP configuration, guarded by its password",
         "Gives the device DHCP, or a fixed address and mask. The address is checked\n"
         "before the mask: \"IP address must be dotted quad format: 123.123.123.123\",\n"
         "then \"Subnet mask must be dotted quad format: 255.255.255.0\"; any dotted\n"
         "quad passes. The device is found by a scan that listens for the whole\n"
         "--scan-timeout, so every device that answers is heard. When two devices\n"
         "answer with the device's MAC (a cloned configuration), a request would\n"
         "reach both: both are named and nothing is sent (exit code 2). A fixed\n"
         "address that is one of this PC's own, or that a device answered the scan\n"
         "at, is named with its holder (\"198.51.100.10 is this PC's address on\n"
         "eth0\") and nothing is sent (exit code 2) unless --force is given. Then\n"
         "its password is asked for\n"
         "on the terminal without echo, or read as one line of standard input with\n"
         "--password-stdin (without echo when standard input is the terminal); it is\n"
         "never taken from the command line. A password that differs from the one\n"
         "the device reports gives \"The Password is incorrect.\" and sends nothing;\n"
         "leaving the prompt with Ctrl-D is a refusal and sends nothing either, and\n"
         "both end with exit code 5. Otherwise the set-address request is sent once,\n"
         "and the devices are scanned again until this one reports the fixed address\n"
         "asked for, or the time runs out. With --dhcp, success is the device\n"
         "answering again: at once when it reports a new address; when it still\n"
         "reports its old one by the end of the wait, the result says so (its address\n"
         "did not change) rather than claiming a DHCP server gave it one. A device\n"
         "that answers only with 0.0.0.0 has no address yet, which is exit code 4.\n"
         "\n"
         "With --plan, many devices are changed in one run from a CSV file with the\n"
         "header mac,mode,address,mask or mac,mode,address,mask,password: one row per\n"
         "device, mode dhcp or fixed, address and mask empty for dhcp, e.g.\n"
         "02:5A:00:00:00:01,fixed,10.1.0.20,255.255.0.0. The whole plan is checked\n"
         "first; a plan that cannot be read or has a row in error sends nothing (exit\n"
         "code 2). Then one scan finds the devices, and every row is checked before\n"
         "anything is sent: a row for a MAC that two devices answer as is\n"
         "duplicate-mac, a row whose fixed address the PC or a device holds is\n"
         "address-in-use (unless --force); an address counts as held only when no\n"
         "earlier row moves its holder away, so addresses can be shifted along a\n"
         "fleet row by row. Such a row sends nothing of the whole plan: every row's\n"
         "result is printed, the others not-sent, and the exit code is 2. Otherwise\n"
         "each row is done as above, in order: password check, one request, the\n"
         "rescans. A row whose device did not answer the scan is reported, not\n"
         "skipped. The passwords come from\n"
         "--password-stdin (one line, read once and used for every row; asked for\n"
         "once, without echo, when standard input is the terminal, and Ctrl-D there\n"
         "refuses the whole plan) or from the password column; a plan with passwords\n"
         "is refused when its group or others may read it (chmod 600 FILE).",
         {MacArgument},
         {{"dhcp", nullptr, "the device is to obtain its address by DHCP"},
          {"address", "A", "the fixed address to give the device"},
          {"mask", "M", "its subnet mask"},
          {"plan", "FILE", "change every device a CSV plan names"},
          {"password-stdin", nullptr, "read the password as one line of standard input"},
          {"force", nullptr, "send a fixed address the PC or a device holds already"},
          {"timeout", "S",
           "seconds to wait for the device to report its new\naddress (default 20; with --plan, per row)"},
          SetIpScanTimeoutOption,
          InterfaceOption,
          FormatOption, OutputOption},
         "  table  a sentence naming the address the device now reports\n"
         "  json   an object with the keys mac, mode (dhcp or fixed), address (what\n"
         "         the device reports now), previous (what it reported before) and\n"
         "         changed (true or false)\n"
         "  csv    a header row mac,mode,address,previous,changed and one row\n"
         "  With --plan, one result per row of the plan, in its order:\n"
         "  table  a header row, then MAC, mode, address asked for, address before,\n"
         "         address now and result\n"
         "  json   an array of objects with the keys mac, mode, requested, previous,\n"
         "         address, result\n"
         "  csv    a header row mac,mode,requested,previous,address,result, then one\n"
         "         row per plan row\n"
         "  jsonl  one such object per line, each printed the moment its row is done\n"
         "  The result is one of: done, unchanged (dhcp: answers at the address it\n"
         "  had), not-found, wrong-password, no-address (dhcp: answers with 0.0.0.0),\n"
         "  not-confirmed (it reports another address), no-answer (it did not answer\n"
         "  the rescans), duplicate-mac, address-in-use, not-sent (another row\n"
         "  stopped the plan). Addresses a device does not report are empty.",
         "table json csv",
         BuildSetIp,
         RunAs<SetIpCommand, RunSetIp>,
         false,
         {"plan", "set-ip --plan takes no MAC: the plan names the devices", "jsonl"},
         {{"plan", "dhcp address mask", "--plan excludes --dhcp, --address and --mask: the plan gives them"},
          {"dhcp", "address mask", "--dhcp excludes --address and --mask"}},
         OneOf{"dhcp address mask plan", "set-ip needs --dhcp, or --address and --mask, or --plan"}},
        {"adapters", "adapters [--format F]", "list the network adapters a scan can go out through",
         "Lists this PC's network adapters, loopback left out, in the system's order:\n"
         "the name to give --interface, MAC address, each IPv4 address with its mask\n"
         "and whether DHCP gave it (it has a lease) or it is fixed, whether the\n"
         "adapter is up and can broadcast, whether it is used, whether it has link,\n"
         "and why it is not used: down, cannot broadcast, no IPv4 address, or\n"
         "address in conflict (Windows: another host holds its address). On Linux\n"
         "an adapter without an address is used while another adapter has one: the\n"
         "system sends from that address and the devices answer. An adapter without\n"
         "link is used too: a cable just plugged in gets its link within seconds.\n"
         "Commands that send use every used adapter, or those named with\n"
         "--interface. Nothing is sent.",
         {},
         {FormatOption, OutputOption},
         "  table  one row per IPv4 address (an adapter without one has one row), with\n"
         "         a header row\n"
         "  json   an array of objects with the keys name, description, mac, up,\n"
         "         broadcast, used, addresses (objects with address, mask, dhcp),\n"
         "         link (true or false) and reason (empty when used)\n"
         "  csv    a header row name,mac,address,mask,origin,up,broadcast,used,link,\n"
         "         reason, then one row per IPv4 address as in the table\n"
         "  jsonl  one such object per line, one line per adapter",
         "table json csv jsonl", BuildAdapters, RunAs<AdaptersCommand, RunAdapters>},
        {"doctor", "doctor [--interface NAME]... [--timeout S] [--format F]",
         "scan, and tell what on this PC keeps the devices' answers out",
         "Scans as scan does, reads what the PC's own settings do to the answers,\n"
         "and prints what stands in the way, on which adapter, why it hides devices\n"
         "and the fix, the narrowest first. It checks: that the reply port (UDP\n"
         "50000) could be opened, and which program holds it if not; that an adapter\n"
         "is up and has link; the kernel's reverse path filter on each adapter (the\n"
         "larger of net.ipv4.conf.all and the adapter's own value), the default\n"
         "route, and the kernel's count of answers the filter dropped during the\n"
         "scan; the firewall's rules for UDP port 50000 (nft -j list ruleset, which\n"
         "needs root) and a dropping rule's counter, or on Windows the verdict of\n"
         "Windows Defender Firewall for this program (no administrator needed);\n"
         "and answers that came in\n"
         "through an adapter --interface leaves out. A finding says what a counter\n"
         "saw during the scan where one did, and what probably happened otherwise.\n"
         "Facts that could not be read are named; doctor needs no root, and changes\n"
         "no setting itself. Other commands, when a scan ends with no device or a\n"
         "counter shows answers dropped, print the main finding on standard error.",
         {},
         {{"timeout", "S", "seconds the scan waits for answers (default 3)"}, InterfaceOption, FormatOption, OutputOption},
         "  table  the scan's result, then each finding with why and its fix, or that\n"
         "         nothing was found in the way and what was checked; then the facts\n"
         "         that could not be read\n"
         "  json   an object with the keys devices (how many answered), findings (an\n"
         "         array of objects with the keys kind, adapter, count, observed,\n"
         "         summary, why and fix, an array of lines), checked (an array of\n"
         "         texts) and unread (an array of keys: adapters, route,\n"
         "         reverse-path-filter, reverse-path-filter-count,\n"
         "         firewall-not-readable, firewall-no-tool, firewall-unjudged,\n"
         "         port-holders). The kinds: port-held, port-reserved, port-refused,\n"
         "         no-adapter-up, no-link, firewall-drops, firewall-probably-drops,\n"
         "         reverse-path-filter, answers-outside-choice",
         "table json",
         BuildDoctor,
         RunAs<DoctorCommand, RunDoctor>},
    };
    return commands;
}

// The name may come straight from the command line, so callers have to expect nullptr. The pointer
// refers to the static table and needs no release.
const CommandSpec* FindCommand(const QString& name)
{
    for (const auto& c : Commands()) {
        if (name == QLatin1String(c.name)) return &c;
    }
    return nullptr;
}

QString Indented(const char* text, int indent)
{
    const QString pad(indent, QLatin1Char(' '));
    QString out;
    const QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
    // Blank lines get no padding, which keeps trailing spaces out of the help. A line break is
    // added after the last line too, so callers do not add their own.
    for (const QString& line : lines) out += (line.isEmpty() ? QString() : pad + line) + QLatin1Char('\n');
    return out;
}

// Left column of `width`, then the help, its later lines under its first.
QString Entry(const QString& left, const QString& help, int width = 22)
{
    const QStringList lines = help.split(QLatin1Char('\n'));
    // leftJustified() pads but does not cut. With the usual width of 22 the help starts after 24
    // characters; a longer label would push its own first line to the right while the later lines
    // stay at 24.
    QString out = QStringLiteral("  ") + left.leftJustified(width) + lines.first() + QLatin1Char('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) out += QString(width + 2, QLatin1Char(' ')) + lines[i] + '\n';
    return out;
}

QString OptionLabel(const OptionSpec& o)
{
    QString label = QStringLiteral("--") + QLatin1String(o.name);
    // A flag has no value name and shows as "--force", an option with one as "--mask M".
    if (o.valueName) label += QLatin1Char(' ') + QLatin1String(o.valueName);
    return label;
}

QStringList Words(const char* list)
{
    return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Looks at the row alone, so "help" counts as unknown here although the parser accepts it.
bool Knows(const CommandSpec& c, const QString& option)
{
    for (const auto& o : c.options) {
        if (option == QLatin1String(o.name)) return true;
    }
    return false;
}

// The --format values a command takes, its default first, and with its
// stand-in those it adds.
QStringList FormatsOf(const CommandSpec& c, bool standIn)
{
    QStringList formats = Words(c.formats);
    if (standIn) formats += Words(c.standIn.formats);
    return formats;
}

// "a, b or c"
QString Alternatives(const QStringList& words)
{
    // Covers none and one, which have no "or"; last() must not be called on an empty list. Three
    // words come out as "table, json or csv".
    if (words.size() < 2) return words.join(QString());
    return words.mid(0, words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + words.last();
}

// --format's help: the formats, the default marked, and what the stand-in adds.
QString FormatHelp(const CommandSpec& c)
{
    const QStringList formats = FormatsOf(c, false);
    QStringList named = formats;
    // Marks a copy, so the plain names remain for the comparison below. A row has to name at least
    // one format, since first() needs an entry.
    named.first() += QStringLiteral(" (default)");
    QString help = Alternatives(named);
    QStringList added = FormatsOf(c, true);
    for (const QString& f : formats) added.removeAll(f);
    if (!added.isEmpty()) {
        help += QStringLiteral(";\nwith --%1 also ").arg(QLatin1String(c.standIn.option)) + Alternatives(added);
    }
    return help;
}

QString HelpFor(const CommandSpec& c)
{
    QString text = QStringLiteral("vantor-cli %1 - %2\n\nUSAGE\n  vantor-cli %3\n\n")
                       .arg(QLatin1String(c.name), QLatin1String(c.summary), QString::fromUtf8(c.usage));
    text += Indented(c.description, 2);
    if (!c.arguments.empty()) {
        text += QStringLiteral("\nARGUMENTS\n");
        for (const auto& a : c.arguments) text += Entry(QLatin1String(a.name), QString::fromUtf8(a.help));
        // The MAC rule goes with the arguments, because in this table a command that takes
        // arguments takes a MAC first.
        text += QStringLiteral("\n") + Indented(MacRule, 2);
    }
    text += QStringLiteral("\nOPTIONS\n");
    // A missing help text marks --format, whose help is put together from the row and so matches
    // the values ReadCommon accepts. Another option without help text would wrongly get the list
    // of formats.
    for (const auto& o : c.options) text += Entry(OptionLabel(o), o.help ? QString::fromUtf8(o.help) : FormatHelp(c));
    text += Entry(QStringLiteral("-h, --help"), QLatin1String(HelpOptionHelp));
    text += QStringLiteral("\nOUTPUT (--format)\n") + QString::fromUtf8(c.output) +
            QStringLiteral("\n  Data goes to standard output, messages to standard error.\n\n");
    text += ExitCodesHelp();
    return text;
}

std::optional<Millis> ReadSeconds(const QString& text)
{
    bool ok = false;
    const double seconds = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds <= 0) return std::nullopt;
    // Rounds to whole milliseconds: 2.5 becomes 2500, while 0.0004 becomes 0.4 and then 0, which
    // the next line refuses though the input was above zero. The upper limit is compared as a
    // double before the cast, because converting a value too large for the integer type is
    // undefined.
    const double ms = std::round(seconds * 1000.0);
    if (ms < 1 || ms > static_cast<double>(MaxWait.count())) return std::nullopt;
    return Millis{static_cast<Millis::rep>(ms)};
}


// A name it does not know becomes Table, so the name has to be checked against FormatsOf()
// beforehand, as ReadCommon does.
Format FormatNamed(const QString& name)
{
    if (name == QLatin1String("json")) return Format::Json;
    if (name == QLatin1String("csv")) return Format::Csv;
    if (name == QLatin1String("jsonl")) return Format::JsonLines;
    return Format::Table;
}

// QCommandLineParser warns when asked about an option it was not given.
bool IsSet(const QCommandLineParser& parser, const CommandSpec& c, const QString& option)
{
    return Knows(c, option) && parser.isSet(option);
}

// Lets the names in the table, which are plain C strings, be passed without converting them at
// each call.
bool IsSet(const QCommandLineParser& parser, const CommandSpec& c, const char* option)
{
    return IsSet(parser, c, QString::fromLatin1(option));
}

bool Same(const char* a, const char* b)
{
    // Equal names may sit at different addresses, so comparing the pointers with == would not do.
    return std::strcmp(a, b) == 0;
}

// The first exclusion the command line breaks, of those whose option is
// `counted`.
template <class Counted>
std::optional<UsageError> Excluded(const QCommandLineParser& parser, const CommandSpec& c, Counted counted)
{
    for (const Exclusion& e : c.exclusions) {
        if (!counted(e.option) || !IsSet(parser, c, e.option)) continue;
        for (const QString& other : Words(e.others)) {
            // One of the others is enough, and which one it was does not change the text: --plan
            // with --dhcp and --plan with --mask read the same.
            if (IsSet(parser, c, other)) return Syntax(QLatin1String(e.text), c);
        }
    }
    return std::nullopt;
}

std::variant<Common, UsageError> ReadCommon(const QCommandLineParser& parser, const CommandSpec& c, bool standIn)
{
    Common common;
    const QStringList formats = FormatsOf(c, standIn);
    // Asks the parser directly, without the guard of IsSet(), because each row in the table lists
    // --format. A command without it would need the guard here.
    const QString format =
        parser.isSet(QStringLiteral("format")) ? parser.value(QStringLiteral("format")) : formats.first();
    if (!formats.contains(format)) {
        const QString withStandIn = FormatsOf(c, true).contains(format)
                                        ? QStringLiteral("; %1 only with --%2").arg(format, QLatin1String(c.standIn.option))
                                        : QString();
        return Syntax(QStringLiteral("--format takes %1%2").arg(Alternatives(formats), withStandIn), c);
    }
    common.format = FormatNamed(format);
    if (IsSet(parser, c, "output")) {
        common.output = parser.value(QStringLiteral("output"));
        // Without this an empty name would look the same as no --output at all.
        if (common.output.isEmpty()) return Syntax(QStringLiteral("--output takes a file name"), c);
    }
    if (IsSet(parser, c, "interface")) {
        // values() returns the names of a repeated --interface together, where value() would
        // return the last one alone.
        common.interfaces = parser.values(QStringLiteral("interface"));
        if (common.interfaces.contains(QString())) {
            return Syntax(QStringLiteral("--interface takes an adapter's name"), c);
        }
    }
    // Pairs each option's name with the member that receives it. A command that does not offer the
    // option is passed over, and its member stays empty.
    for (auto [name, field] : {std::pair{"timeout", &common.wait}, std::pair{"scan-timeout", &common.scanWait},
                               std::pair{"interval", &common.interval}}) {
        if (!IsSet(parser, c, name)) continue;
        *field = ReadSeconds(parser.value(QLatin1String(name)));
        // The option was given, so an empty result means that its value could not be read. Going
        // on would make the build function use its default without a word.
        if (!*field) {
            return Syntax(QStringLiteral("--%1 takes a number of seconds greater than 0, at most %2")
                              .arg(QLatin1String(name))
                              .arg(MaxWait.count() / 1000),
                          c);
        }
    }
    return common;
}

bool MentionsPasswordOption(const QStringList& arguments)
{
    for (const QString& a : arguments) {
        // Both spellings are matched, the value as the next word and the value after "=".
        // "--password-stdin" fits neither, as a dash follows "--password" in it.
        if (a == QLatin1String("--password") || a.startsWith(QLatin1String("--password="))) return true;
    }
    return false;
}

}  // namespace

RunFunction RunFunctionOf(const Command& command)
{
    // Searches by the kind of Command and not by name, since a Command does not say which row made
    // it. Two rows sharing one struct would both lead to the first of them.
    for (const auto& c : Commands()) {
        if (c.runner.takes(command)) return c.runner.run;
    }
    return nullptr;  // every alternative of Command has its entry
}

bool PrintsLinesAsTheyCome(const Command& command)
{
    // Compiles as long as each alternative of Command has a member called format, so the struct of
    // a new command needs one too.
    const bool jsonl = std::visit([](const auto& c) { return c.format == Format::JsonLines; }, command);
    for (const auto& c : Commands()) {
        // watch counts with --format table as well, because its row sets linesAsTheyCome; scan
        // counts with jsonl and not with table.
        if (c.runner.takes(command)) return jsonl || c.linesAsTheyCome;
    }
    return jsonl;
}

QStringList CommandNames()
{
    QStringList names;
    // Keeps the table's order, which is the order in which the error messages list the commands.
    for (const auto& c : Commands()) names << QLatin1String(c.name);
    return names;
}

QStringList OptionNames(const QString& command)
{
    QStringList names;
    if (const CommandSpec* c = FindCommand(command)) {
        for (const auto& o : c->options) names << QLatin1String(o.name);
        // Added by hand, as the rows do not list it while the parser accepts it for each command.
        // An unknown command gives an empty list, without help.
        names << QStringLiteral("help");
    }
    return names;
}

QString OptionValueName(const QString& command, const QString& option)
{
    if (const CommandSpec* c = FindCommand(command)) {
        for (const auto& o : c->options) {
            // A flag gives an empty string, and so does an option or a command that is not known;
            // OptionNames() can tell these apart.
            if (option == QLatin1String(o.name)) return o.valueName ? QLatin1String(o.valueName) : QString();
        }
    }
    return {};
}

QStringList OptionChoices(const QString& command, const QString& option)
{
    const CommandSpec* c = FindCommand(command);
    // --format is the one option with a fixed set of values. An empty list therefore means that
    // there is nothing to choose from, not that the option is wrong.
    if (!c || option != QLatin1String("format") || !Knows(*c, QStringLiteral("format"))) return {};
    return FormatsOf(*c, true);
}

QString CommandSummary(const QString& command)
{
    const CommandSpec* c = FindCommand(command);
    return c ? QString::fromUtf8(c->summary) : QString();
}

QString OptionHelp(const QString& command, const QString& option)
{
    const CommandSpec* c = FindCommand(command);
    if (!c) return {};
    // Answered ahead of the loop, which would find no entry for it. The command is checked first,
    // so an unknown command has no help option either.
    if (option == QLatin1String("help")) return QLatin1String(HelpOptionHelp);
    for (const auto& o : c->options) {
        if (option != QLatin1String(o.name)) continue;
        const QString help = o.help ? QString::fromUtf8(o.help) : FormatHelp(*c);
        // simplified() turns line breaks and runs of spaces into single spaces, so a text laid out
        // for the help's right column becomes one line.
        return help.simplified();
    }
    return {};
}

std::optional<QString> CommandHelp(const QString& command)
{
    if (const CommandSpec* c = FindCommand(command)) return HelpFor(*c);
    // No value tells an unknown command from one with a text, which lets ParseCommandLine answer
    // with the list of commands.
    return std::nullopt;
}

QString ProgramHelp()
{
    QString text = QStringLiteral("vantor-cli - every QX9400 device operation from a terminal or a script\n\nUSAGE\n");
    // A usage of several lines stays one entry, since its later lines bring their own indent;
    // set-ip shows both of its forms this way.
    for (const auto& c : Commands()) text += QStringLiteral("  vantor-cli ") + QString::fromUtf8(c.usage) + '\n';
    text += QStringLiteral("  vantor-cli help [COMMAND]        (or: vantor-cli COMMAND --help)\n"
                           "  vantor-cli --version\n\nCOMMANDS\n");
    // Ten columns are enough here: the longest name, adapters, has 8 letters and leaves two spaces
    // before its summary. A longer name would need a wider column to keep the summaries aligned.
    for (const auto& c : Commands()) text += Entry(QLatin1String(c.name), QString::fromUtf8(c.summary), 10);
    text += QStringLiteral("\n") + Indented(MacRule, 2);
    text += QStringLiteral(
        "  Every command given a MAC first finds its device by a scan, and ends with\n"
        "  exit code 3 when the device does not answer it.\n\n"
        "OUTPUT\n"
        "  --format table (default), json or csv; scan, adapters and set-ip --plan\n"
        "  also take jsonl, watch prints jsonl (its default) or table, and doctor\n"
        "  prints table or json. Data goes\n"
        "  to standard output, messages to standard error; progress goes to standard\n"
        "  error only when it is a terminal. No output ever shows a device's password.\n"
        "  A device's texts cannot act on a terminal or a spreadsheet: control and\n"
        "  bidirectional or line-breaking format characters are written as \\xHH,\n"
        "  \\uHHHH or \\UHHHHHHHH in table and csv (a backslash as \\\\), and as \\u\n"
        "  escapes in json and jsonl. A csv cell starting with =, +, -, @, a tab or\n"
        "  a carriage return gets a leading ', and one starting with ' gets another:\n"
        "  drop one leading ' from a cell to undo it.\n\n");
    text += ExitCodesHelp();
    text += QStringLiteral(
        "\nNETWORK\n"
        "  Requests leave by broadcast to UDP port 60000 out of every adapter that\n"
        "  vantor-cli adapters marks as used, or only those named with --interface\n"
        "  (repeatable; an unknown name, or an adapter not used, is exit code 2); an\n"
        "  adapter a request could not leave by is named once on standard error.\n"
        "  Answers are taken on UDP port 50000, and only those arriving through the\n"
        "  same adapters count (for a port of a bridge or bond, also those arriving\n"
        "  through its bridge or bond). A request meant for one device (ping, link,\n"
        "  set-ip) leaves only through the adapter its answer first came through, so a\n"
        "  device two adapters reach gets it once. Only one program on this PC can\n"
        "  hold that port at a time. Try vantor-cli against the emulator,\n"
        "  vantor-sim, only inside a private network namespace, never on a network\n"
        "  you share.\n");
    return text;
}

ParsedCommandLine ParseCommandLine(const QStringList& arguments)
{
    // value() with a default copes with an empty list, where at(0) would fail. The name matters
    // just as the first word that the parser expects below.
    const QString program = arguments.value(0, QStringLiteral("vantor-cli"));
    if (arguments.size() < 2) {
        return UsageError{QStringLiteral("a command is needed: %1").arg(CommandNames().join(QStringLiteral(", "))),
                          QString()};
    }
    const QString first = arguments.at(1);
    // The forms that need no command are handled before the lookup in the table, so a command
    // called help could not be reached.
    if (first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("help")) {
        if (arguments.size() == 2) return ShowText{ProgramHelp()};
        // Exactly three words are accepted: `help scan` shows a text, while `help scan more` and
        // `help` with an unknown name both end in the list of commands.
        if (auto help = CommandHelp(arguments.at(2)); help && arguments.size() == 3) return ShowText{*help};
        return UsageError{QStringLiteral("help takes one of: %1").arg(CommandNames().join(QStringLiteral(", "))),
                          QString()};
    }
    if (first == QLatin1String("--version")) {
        return ShowText{QStringLiteral("vantor-cli %1\n").arg(QLatin1String(VersionText))};
    }
    const CommandSpec* command = FindCommand(first);
    if (!command) {
        return UsageError{QStringLiteral("unknown command '%1'; the commands are %2")
                              .arg(first, CommandNames().join(QStringLiteral(", "))),
                          QString()};
    }

    const QStringList rest = arguments.mid(2);
    // Comes before the parser, which would just call the option unknown, while this message says
    // where the password belongs. It does not repeat the argument, since a password may be part of
    // it.
    if (MentionsPasswordOption(rest)) {
        return Syntax(QStringLiteral("a password is never taken from the command line: type it at the prompt, "
                                     "or give it as one line of standard input with --password-stdin"),
                      *command);
    }
    QCommandLineParser parser;
    // Lets options follow the arguments, as in ping MAC TARGET --count 3.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    for (const auto& o : command->options) {
        // The kind with a value name expects a value, the other is a flag. The description stays
        // empty because the help is written by HelpFor and not by the parser.
        parser.addOption(o.valueName ? QCommandLineOption(QLatin1String(o.name), {}, QLatin1String(o.valueName))
                                     : QCommandLineOption(QLatin1String(o.name)));
    }
    parser.addOption(QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")}));
    // parse() takes the first word for the program's name, so it is put back in front. Unlike
    // process() it returns on an error instead of ending the program, which lets the problem be
    // reported as a UsageError.
    if (!parser.parse(QStringList{program} + rest)) return Syntax(parser.errorText(), *command);
    // Comes ahead of the checks below, so `ping --help` works without a MAC. An option that is not
    // known is still reported first, because parsing fails before this.
    if (parser.isSet(QStringLiteral("help"))) return ShowText{HelpFor(*command)};

    const auto positional = parser.positionalArguments();
    const char* const standInOption = command->standIn.option;
    const bool standIn = standInOption && IsSet(parser, *command, standInOption);
    // The stand-in's exclusions first: it decides how many arguments there are.
    const auto isStandIn = [&](const char* option) { return standInOption && Same(option, standInOption); };
    if (standIn) {
        // With --plan, --dhcp and a MAC on one line, the excluded option is reported before the
        // surplus argument.
        if (auto error = Excluded(parser, *command, isStandIn)) return *error;
        if (!positional.isEmpty()) return Syntax(QLatin1String(command->standIn.argumentsText), *command);
    }
    const auto wanted = static_cast<qsizetype>(standIn ? 0 : command->arguments.size());
    if (positional.size() != wanted) {
        // The extra words are not repeated: one might be a mistyped secret.
        QString names;
        for (const auto& a : command->arguments) names += QLatin1Char(' ') + QLatin1String(a.name);
        // The message lists what was expected, for example "ping takes the arguments MAC TARGET";
        // `names` starts with a space, so none stands before it in the text.
        return Syntax(wanted == 0 ? QStringLiteral("%1 takes no arguments").arg(QLatin1String(command->name))
                                  : QStringLiteral("%1 takes the arguments%2").arg(QLatin1String(command->name), names),
                      *command);
    }
    // Comes after the count, so set-ip --dhcp --mask M without a MAC hears about the missing
    // argument first and about the combination once that is mended.
    if (auto error = Excluded(parser, *command, [&](const char* option) { return !isStandIn(option); })) return *error;
    if (const auto& oneOf = command->oneOf) {
        const QStringList options = Words(oneOf->options);
        // IsSet() is used rather than the parser itself, so a name that the row's options lack
        // counts as not given.
        const bool any = std::any_of(options.begin(), options.end(),
                                     [&](const QString& option) { return IsSet(parser, *command, option); });
        if (!any) return Syntax(QLatin1String(oneOf->text), *command);
    }

    const auto common = ReadCommon(parser, *command, standIn);
    if (const auto* error = std::get_if<UsageError>(&common)) return *error;
    // `common` and `parser` have to outlive this object, which refers to them; both live until the
    // return below.
    Given given{parser, *command, std::get<Common>(common)};
    if (!standIn && !command->arguments.empty()) {
        const auto mac = ReadMac(positional.at(0));
        if (const auto* error = std::get_if<UsageError>(&mac)) return *error;
        given.mac = std::get<MacAddress>(mac);
    }
    // May still return a UsageError, as checks on a command's own values, such as ping's ranges or
    // set-ip's address, are made there.
    return command->build(given);
}

}  // namespace vantor::cli
