// SPDX-License-Identifier: Apache-2.0
// The command line: options and their checks (the manual --help prints is
// sim_manual.h).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

#include "address_space.h"
#include "reply_timing.h"

namespace vantor::sim {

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

namespace exit_code {
inline constexpr int Stopped = 0;    // ended by SIGINT or SIGTERM, or --help
inline constexpr int CannotRun = 1;  // port in use, no interface, log file, host network
inline constexpr int BadUsage = 2;   // a bad option or configuration
}  // namespace exit_code

}  // namespace vantor::sim
