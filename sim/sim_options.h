// SPDX-License-Identifier: Apache-2.0
// The command line: options, their checks, and the manual --help prints.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "fleet_generator.h"
#include "reply_timing.h"

namespace vantor::sim {

struct AddressRange {
    AddressValue first = 0;
    AddressValue last = 0;
};

struct SimOptions {
    std::optional<std::uint32_t> devices;  // absent: one device, unless a configuration is given
    quint64 seed = 1;
    Network network{0xC6120000, 15};  // 198.18.0.0/15, set aside for benchmarking
    QString configPath;
    QString interfaceName;
    std::optional<AddressRange> dhcpPool;
    TimingSettings timing;
    int malformed = 0;
    QString logPath;  // empty: standard output
    bool allowHostNetwork = false;
};

struct ShowText {  // --help or --version: print it and end with 0
    QString text;
};
struct UsageError {  // end with exit code 2
    QString text;
};
using CommandLine = std::variant<SimOptions, ShowText, UsageError>;

// `arguments` as main() got them, program name first.
CommandLine ParseCommandLine(const QStringList& arguments);

// Every long option name the command line knows, for checking the manual.
QStringList OptionNames();
// What an option takes, as the manual names it ("N", "FILE" ...); empty for a
// flag or an unknown option. For the shell completions.
QString OptionValueName(const QString& option);
QString ManualText();
// The configuration example the manual shows.
QString ConfigExampleText();

// The upper half of the network, short of its broadcast address.
AddressRange DefaultDhcpPool(const Network& network);
// The mask a lease carries: the network's when the pool lies in it,
// otherwise that of the smallest network around the pool.
AddressValue DhcpMask(const AddressRange& pool, const Network& network);

namespace exit_code {
inline constexpr int Stopped = 0;    // ended by SIGINT or SIGTERM, or --help
inline constexpr int CannotRun = 1;  // port in use, no interface, log file, host network
inline constexpr int BadUsage = 2;   // a bad option or configuration
}  // namespace exit_code

}  // namespace vantor::sim
