// SPDX-License-Identifier: Apache-2.0
// vantor-cli's command line: the commands, their options and checks, the
// help texts and the function that runs each, all made from one table so the
// parser, the help and the dispatch cannot drift.
#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>
#include <variant>

#include "protocol/entry_rules.h"
#include "protocol/types.h"

namespace vantor::cli {

using Millis = std::chrono::milliseconds;

enum class Format { Table, Json, Csv, JsonLines };

inline constexpr Millis DefaultScanWait{3000};
inline constexpr Millis DefaultLinkWait{5000};
inline constexpr Millis DefaultSetIpWait{20000};
inline constexpr Millis MaxWait{3600 * 1000};
inline constexpr Millis DefaultWatchInterval{5000};
inline constexpr Millis MinWatchInterval{1000};
// A device pings one after the other, so its answer takes longer the more
// pings it is asked for.
inline constexpr Millis DefaultPingWait(std::uint32_t count)
{
    return Millis{5000} + Millis{1000} * static_cast<Millis::rep>(count);
}

// The adapters named with --interface, as given; empty for every adapter
// that can broadcast. Made a choice once the adapter list is known.
using InterfaceNames = QStringList;

struct ScanCommand {
    Millis wait = DefaultScanWait;
    Format format = Format::Table;
    InterfaceNames interfaces;
    QString output;  // --output: the data goes to this file, not standard output
};

struct AdaptersCommand {
    Format format = Format::Table;
    QString output;  // --output: the data goes to this file, not standard output
};

// Scans round after round and tells what changed (cli/watch.h).
struct WatchCommand {
    Millis interval = DefaultWatchInterval;
    Format format = Format::JsonLines;
    InterfaceNames interfaces;
    QString output;  // --output: the data goes to this file, not standard output
};

struct VersionCommand {
    MacAddress mac{};
    Millis wait = DefaultScanWait;
    Format format = Format::Table;
    InterfaceNames interfaces;
    QString output;  // --output: the data goes to this file, not standard output
};

struct PingCommand {
    MacAddress mac{};
    AddressValue target = 0;
    std::uint32_t count = DefaultPingCount;
    std::uint32_t size = DefaultPingSize;
    Millis wait = DefaultPingWait(1);
    Millis scanWait = DefaultScanWait;
    Format format = Format::Table;
    InterfaceNames interfaces;
    QString output;  // --output: the data goes to this file, not standard output
};

struct LinkCommand {
    MacAddress mac{};
    Millis wait = DefaultLinkWait;
    Millis scanWait = DefaultScanWait;
    Format format = Format::Table;
    InterfaceNames interfaces;
    QString output;  // --output: the data goes to this file, not standard output
};

struct SetIpCommand {
    MacAddress mac{};
    AddressMode mode = AddressMode::Dhcp;
    AddressValue address = 0;  // fixed mode only
    AddressValue mask = 0;
    bool passwordStdin = false;
    // Sends a fixed address that the PC or a listed device holds already.
    bool force = false;
    Millis wait = DefaultSetIpWait;
    Millis scanWait = DefaultScanWait;
    Format format = Format::Table;
    InterfaceNames interfaces;
    // With --plan: the plan file, and no MAC, mode or address of its own.
    QString plan;
    QString output;  // --output: the data goes to this file, not standard output
};

// One scan plus the checks of what on this PC keeps answers out (cli/doctor_command.h).
struct DoctorCommand {
    Millis wait = DefaultScanWait;
    Format format = Format::Table;
    InterfaceNames interfaces;
    QString output;  // --output: the data goes to this file, not standard output
};

using Command = std::variant<ScanCommand, VersionCommand, PingCommand, LinkCommand, SetIpCommand, WatchCommand,
                             AdaptersCommand, DoctorCommand>;

struct Environment;  // cli/commands.h

// How a parsed command runs, and whether its data are lines a reader may
// follow while it runs (added to an --output file one by one), as the
// command's entry in the table says.
using RunFunction = int (*)(const Command&, Environment&);
RunFunction RunFunctionOf(const Command& command);
bool PrintsLinesAsTheyCome(const Command& command);

struct ShowText {  // --help, help, --version: printed to stdout, exit 0
    QString text;
};
struct UsageError {  // exit 2
    QString text;
    // Whose --help explains the mistake: a command's name, or empty for the
    // program's. Absent for an invalid value, where the text says it all.
    std::optional<QString> helpHint;
};
using ParsedCommandLine = std::variant<Command, ShowText, UsageError>;

// `arguments` as main() got them, program name first.
ParsedCommandLine ParseCommandLine(const QStringList& arguments);

QString ProgramHelp();
std::optional<QString> CommandHelp(const QString& command);
QStringList CommandNames();
// Every long option a command's parser knows, for checking help and manual.
QStringList OptionNames(const QString& command);
// What an option of a command takes, as its help names it ("S", "F" ...);
// empty for a flag or an unknown option. For the shell completions.
QString OptionValueName(const QString& command, const QString& option);
// The values an option of a command takes when they are a fixed few (the
// formats), its default first; empty otherwise. For the shell completions.
QStringList OptionChoices(const QString& command, const QString& option);
// A command's summary, and an option's help on one line, as --help words
// them; empty for an unknown one. For the shell completions' descriptions.
QString CommandSummary(const QString& command);
QString OptionHelp(const QString& command, const QString& option);

}  // namespace vantor::cli
