// SPDX-License-Identifier: Apache-2.0
#include "sim_options.h"

#include <QCommandLineParser>

#include "sim_manual.h"
#include "vantor/version.h"

namespace vantor::sim {
namespace {

// Turns the command line into SimOptions, a text to show, or a usage error. One table of option
// names feeds the parser as well as OptionNames and OptionValueName, so these cannot drift apart;
// a new entry still needs code in ParseCommandLine that uses its value, and a paragraph in the
// manual. Checking stops at the first fault, so a user sees one message at a time. The limits
// below are repeated as plain numbers in the manual.
constexpr std::uint32_t MaxDelayMs = 600'000;
constexpr std::uint32_t MaxDevices = 1'000'000;
constexpr int MaxMalformed = 100;

struct OptionSpec {
    const char* name;
    const char* valueName;  // nullptr for a flag
};

constexpr OptionSpec Specs[] = {
    {"devices", "N"},
    {"seed", "S"},
    {"network", "CIDR"},
    {"config", "FILE"},
    {"dhcp-pool", "FIRST-LAST"},
    {"delay", "MS"},
    {"jitter", "MS"},
    {"loss", "PERCENT"},
    {"malformed", "N"},
    {"interface", "NAME"},
    {"log", "FILE"},
    {"allow-host-network", nullptr},
    {"help", nullptr},
    {"version", nullptr},
};

// Parses in 64 bits before comparing, so 4294967297 is refused as too large instead of wrapping
// round to 1.
std::optional<std::uint32_t> WholeNumber(const QString& text, std::uint32_t min, std::uint32_t max)
{
    bool ok = false;
    const qulonglong v = text.toULongLong(&ok);
    if (!ok || v < min || v > max) return std::nullopt;
    return static_cast<std::uint32_t>(v);
}

// Gives, for example, "--delay 700000: milliseconds from 0 to 600000". The three-argument arg()
// fills the places in one pass, so a "%1" typed by the user is left as it is.
UsageError Bad(const QString& option, const QString& value, const QString& wanted)
{
    return {QString("--%1 %2: %3").arg(option, value, wanted)};
}

}  // namespace

QStringList OptionNames()
{
    QStringList names;
    for (const auto& s : Specs) names << s.name;
    return names;
}

// A flag and an unknown option both give an empty string.
QString OptionValueName(const QString& option)
{
    for (const auto& s : Specs) {
        if (option == QLatin1String(s.name)) return s.valueName ? QString(s.valueName) : QString();
    }
    return {};
}

CommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Makes -seed mean --seed; by default Qt would read it as the short options s, e, e and d.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const auto& s : Specs) {
        QStringList names{s.name};
        if (QString(s.name) == "help") names = QStringList{"h", "help"};
        parser.addOption(s.valueName ? QCommandLineOption(names, {}, s.valueName) : QCommandLineOption(names));
    }
    // parse() hands errors back, where process() would end the program itself. It takes the first
    // argument for the program name.
    if (!parser.parse(arguments)) return UsageError{parser.errorText()};
    // Asked before the values are checked, so --help works beside a bad --delay, though not beside
    // an unknown option.
    if (parser.isSet("help")) return ShowText{ManualText()};
    if (parser.isSet("version")) return ShowText{QString("vantor-sim %1\n").arg(VersionText)};
    if (!parser.positionalArguments().isEmpty()) {
        return UsageError{"unexpected argument " + parser.positionalArguments().first() + " (see --help)"};
    }

    SimOptions o;
    if (parser.isSet("devices")) {
        o.devices = WholeNumber(parser.value("devices"), 1, MaxDevices);
        if (!o.devices)
            return Bad("devices", parser.value("devices"), QString("a number from 1 to %1").arg(MaxDevices));
    }
    if (parser.isSet("seed")) {
        bool ok = false;
        o.seed = parser.value("seed").toULongLong(&ok);
        if (!ok) return Bad("seed", parser.value("seed"), "a whole number from 0 to 18446744073709551615");
    }
    if (parser.isSet("network")) {
        const auto network = ParseNetwork(parser.value("network"));
        if (!network) return Bad("network", parser.value("network"), "a network like 198.18.0.0/15 (prefix 0 to 30)");
        o.network = *network;
    }
    o.configPath = parser.value("config");
    // An empty --config value counts as not given, as it does when the devices are made.
    if (!o.configPath.isEmpty() && o.devices) return UsageError{"--config and --devices exclude each other"};
    if (parser.isSet("dhcp-pool")) {
        o.dhcpPool = ParseAddressRange(parser.value("dhcp-pool"));
        if (!o.dhcpPool) {
            return Bad("dhcp-pool", parser.value("dhcp-pool"), "FIRST-LAST, two IPv4 addresses with FIRST <= LAST");
        }
    }
    // Both options share one range and one message, so each name is paired with the field it
    // fills.
    for (const auto& [name, field] : {std::pair{"delay", &o.timing.delayMs}, std::pair{"jitter", &o.timing.jitterMs}}) {
        if (!parser.isSet(name)) continue;
        const auto ms = WholeNumber(parser.value(name), 0, MaxDelayMs);
        if (!ms) return Bad(name, parser.value(name), QString("milliseconds from 0 to %1").arg(MaxDelayMs));
        *field = *ms;
    }
    if (parser.isSet("loss")) {
        bool ok = false;
        o.timing.lossPercent = parser.value("loss").toDouble(&ok);
        // Tests for being inside the range and negates that, because "nan" parses as a number but
        // fails every comparison.
        if (!ok || !(o.timing.lossPercent >= 0 && o.timing.lossPercent <= 100)) {
            return Bad("loss", parser.value("loss"), "a percentage from 0 to 100");
        }
    }
    if (parser.isSet("malformed")) {
        const auto n = WholeNumber(parser.value("malformed"), 0, MaxMalformed);
        if (!n) return Bad("malformed", parser.value("malformed"), QString("a number from 0 to %1").arg(MaxMalformed));
        o.malformed = static_cast<int>(*n);
    }
    o.interfaceName = parser.value("interface");
    o.logPath = parser.value("log");
    o.allowHostNetwork = parser.isSet("allow-host-network");
    return o;
}

}  // namespace vantor::sim
