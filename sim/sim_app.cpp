// SPDX-License-Identifier: Apache-2.0
#include "sim_app.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkProxy>

#include "fleet_config.h"
#include "fleet_generator.h"
#include "host_namespace.h"
#include "interface_choice.h"
#include "quit_on_signal.h"
#include "sim_server.h"

namespace vantor::sim {
namespace {

// Turns the command line into a running emulator: options become devices, devices and an address
// pool become an engine, and the engine moves into a server that works until the event loop ends.
// Failures travel up as the text alternative of a variant, or as an optional text, to RunSim,
// which prints them and picks the exit code. Options and configuration are checked before the
// host's network is looked at, and the log file is opened last, once the server has started.
std::variant<std::vector<SimDevice>, QString> Devices(const SimOptions& o)
{
    if (!o.configPath.isEmpty()) {
        auto config = LoadFleetConfig(o.configPath);
        if (auto* error = std::get_if<ConfigError>(&config)) return error->Text();
        return std::get<std::vector<SimDevice>>(std::move(config));
    }
    // A missing --devices means one device. The option stays unset until here, so that
    // ParseCommandLine can tell whether it was given along with --config.
    return GenerateFleet(o.devices.value_or(1), o.seed, o.network);
}

}  // namespace

std::variant<SimEngine, QString> BuildEngine(const SimOptions& o)
{
    auto devices = Devices(o);
    if (auto* error = std::get_if<QString>(&devices)) return *error;
    // Without --dhcp-pool the pool comes from --network, even when the devices are read from a
    // file.
    const AddressRange pool = o.dhcpPool.value_or(DefaultDhcpPool(o.network));
    Fleet fleet(std::get<std::vector<SimDevice>>(std::move(devices)),
                DhcpPool(pool.first, pool.last, DhcpMask(pool, o.network)));
    return SimEngine(std::move(fleet), EngineSettings{o.timing, o.malformed, o.seed});
}

int RunSim(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    // Hands the code back, so a caller can print the message and return in one statement.
    const auto fail = [&err](int code, const QString& text) {
        err << "vantor-sim: " << text << Qt::endl;
        return code;
    };
    const CommandLine commandLine = ParseCommandLine(arguments);
    if (const auto* show = std::get_if<ShowText>(&commandLine)) {
        out << show->text << Qt::flush;
        return exit_code::Stopped;
    }
    if (const auto* usage = std::get_if<UsageError>(&commandLine)) {
        return fail(exit_code::BadUsage, usage->text + " (see --help)");
    }
    const SimOptions& options = std::get<SimOptions>(commandLine);

    auto built = BuildEngine(options);
    if (const auto* error = std::get_if<QString>(&built)) return fail(exit_code::BadUsage, *error);

    if (const auto reason = HostNetworkReason(); reason && !options.allowHostNetwork) {
        return fail(exit_code::CannotRun,
                    "refusing to start: " + *reason +
                        ", and the replies are broadcasts. Run the sim inside a private "
                        "network namespace (see NETWORK SAFETY in --help), or pass --allow-host-network if this "
                        "network is an isolated lab");
    }
    const auto chosen = ChooseInterface(SystemInterfaces(), options.interfaceName);
    if (const auto* error = std::get_if<QString>(&chosen)) return fail(exit_code::CannotRun, *error);
    // Refers into `chosen`, which must stay alive as long as this name is used.
    const InterfaceInfo& served = std::get<InterfaceInfo>(chosen);

    // Datagrams never go through a proxy; asking the system for one would
    // only start a lookup thread.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    // Declared before the server, whose callback holds a reference to it: locals are destroyed in
    // reverse order, so the log outlives the server.
    QFile log;
    // Counted now because the next statement moves the engine, fleet included, into the server.
    const std::size_t deviceCount = std::get<SimEngine>(built).fleet().devices().size();
    SimServer server(std::get<SimEngine>(std::move(built)), served.index, [&log](const QByteArray& line) {
        log.write(line);
        // Whoever tails the log sees each request as it is handled.
        log.flush();
    });
    QObject::connect(&server, &SimServer::sendFailed, &server,
                     [&err](const QString& reason) { err << "vantor-sim: " << reason << Qt::endl; });
    if (const auto error = server.Start()) return fail(exit_code::CannotRun, *error);

    // Opened only once the port is ours, so a sim that cannot start leaves an
    // earlier log alone. No request is read before the event loop runs.
    if (options.logPath.isEmpty()) {
        log.open(stdout, QIODevice::WriteOnly);
    } else {
        log.setFileName(options.logPath);
        if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return fail(exit_code::CannotRun, "cannot write the log " + options.logPath + ": " + log.errorString());
        }
    }

    QuitOnSignals(&server);
    // Printed after the server has started and the log is open, so whoever waits for this line can
    // start sending. It goes to `err` because standard output may be carrying the log.
    err << "vantor-sim: " << deviceCount << (deviceCount == 1 ? " device" : " devices") << " on " << served.name
        << ", requests on UDP port " << RequestPort << ", replies to 255.255.255.255:" << ReplyPort << Qt::endl;
    QCoreApplication::exec();
    return exit_code::Stopped;
}

}  // namespace vantor::sim
