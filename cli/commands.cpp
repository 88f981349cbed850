// SPDX-License-Identifier: Apache-2.0
#include "commands.h"

#include "cli/device_session.h"
#include "cli/exit_codes.h"
#include "cli/output_format.h"
#include <cstring>

#include "net/device_text.h"
#include "protocol/address_rules.h"
#include "protocol/reply_format.h"
#include "protocol/requests.h"
#include "protocol/secret_compare.h"

namespace vantor::cli {
namespace {

const char* const Program = "vantor-cli";

void Print(std::ostream& stream, const QString& text)
{
    stream << text.toStdString();
    stream.flush();
}

// One message, "vantor-cli: " before it and its line breaks kept.
void Say(Environment& env, const QString& message)
{
    QString text;
    for (const QString& line : Lines(message)) text += line + QLatin1Char('\n');
    Print(env.err, QStringLiteral("%1: ").arg(QLatin1String(Program)) + text);
}

QString Seconds(Millis wait)
{
    return QString::number(static_cast<double>(wait.count()) / 1000.0) + QStringLiteral(" s");
}

// What the network's failure means to someone at a terminal, and what to do.
QString FailureLine(const DeviceSession::OpenFailure& failure, std::uint16_t replyPort)
{
    if (!failure.network) return QStringLiteral("the reply port did not open in time; try again");
    const NetworkError& e = *failure.network;
    const QString cause =
        e.systemError != 0 ? QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(e.systemError))) : QString();
    switch (e.failure) {
    case NetworkFailure::SocketsLibrary:
        return QStringLiteral("the system's sockets library (Winsock 2.2) did not start");
    case NetworkFailure::AdapterListUnavailable:
        return QStringLiteral("the PC's network adapters could not be listed; bring an adapter up and try again");
    case NetworkFailure::NoEthernetAdapter:
        return QStringLiteral("this PC has no Ethernet adapter to reach the devices through");
    case NetworkFailure::SenderSocket:
        return QStringLiteral("could not open a UDP socket to send requests") + cause;
    case NetworkFailure::SenderBroadcast:
        return QStringLiteral("the system does not let this program send broadcasts") + cause;
    case NetworkFailure::ListenerThread:
        return QStringLiteral("could not start the thread that listens for replies") + cause;
    case NetworkFailure::ListenerSocket:
    case NetworkFailure::ListenerOption:
        return QStringLiteral("could not open the UDP socket for replies") + cause;
    case NetworkFailure::ListenerBind:
        break;
    }
    return QStringLiteral("UDP port %1 is in use by another program; close it (another Vantor, perhaps) and try again")
        .arg(replyPort);
}

// One network run per command; the session stops it when it goes.
class Run {
public:
    explicit Run(Environment& env) : runtime_(env.makeRuntime()), session_(*runtime_) {}

    // False, with the runtime's messages printed, when the network cannot start.
    bool Open(Environment& env)
    {
        if (auto failure = session_.Open()) {
            Say(env, FailureLine(*failure, runtime_->replyPort()));
            return false;
        }
        return true;
    }
    DeviceSession& session() { return session_; }

private:
    std::unique_ptr<NetworkRuntime> runtime_;
    DeviceSession session_;
};

std::optional<ScanDevice> FindOrSay(Run& run, const MacAddress& mac, Millis wait, Environment& env)
{
    auto device = run.session().Find(mac, wait);
    if (!device) {
        Say(env, QStringLiteral("no device with MAC %1 answered the scan within %2").arg(MacText(mac), Seconds(wait)));
    }
    return device;
}

int RunScan(const ScanCommand& c, Environment& env)
{
    Run run(env);
    if (!run.Open(env)) return exit_code::NetworkFailed;
    std::vector<DeviceListing> listings;
    for (const ScanDevice& d : run.session().Scan(c.wait)) listings.push_back(ListingOf(d));
    Print(env.out, FormatDevices(listings, c.format));
    if (listings.empty()) Say(env, QStringLiteral("no device answered within %1").arg(Seconds(c.wait)));
    return exit_code::Success;
}

int RunVersion(const VersionCommand& c, Environment& env)
{
    Run run(env);
    if (!run.Open(env)) return exit_code::NetworkFailed;
    const auto device = FindOrSay(run, c.mac, c.wait, env);
    if (!device) return exit_code::NotFound;
    Print(env.out, FormatVersion(ListingOf(*device), c.format));
    return exit_code::Success;
}

int RunPing(const PingCommand& c, Environment& env)
{
    Run run(env);
    if (!run.Open(env)) return exit_code::NetworkFailed;
    if (!FindOrSay(run, c.mac, c.scanWait, env)) return exit_code::NotFound;
    const Bytes request = BuildPingRequest(run.session().localMac(), c.mac, c.target, c.count, c.size);
    const auto answer = run.session().Ask(ReplyKind::Ping, c.mac, request, c.wait);
    if (!answer) {
        Say(env, QStringLiteral("%1 did not answer the ping test within %2").arg(MacText(c.mac), Seconds(c.wait)));
        return exit_code::NoAnswer;
    }
    const auto* ping = std::get_if<PingReplyResult>(&*answer);
    if (!ping) return exit_code::NoAnswer;  // the slot takes only a ping answer here
    const PingOutcome outcome{MacText(c.mac), AddressText(c.target), c.count, c.size, DeviceText(PingStatusText(*ping))};
    Print(env.out, FormatPing(outcome, c.format));
    return exit_code::Success;
}

int RunLink(const LinkCommand& c, Environment& env)
{
    Run run(env);
    if (!run.Open(env)) return exit_code::NetworkFailed;
    if (!FindOrSay(run, c.mac, c.scanWait, env)) return exit_code::NotFound;
    const Bytes request = BuildLinkTestRequest(run.session().localMac(), c.mac);
    const auto answer = run.session().Ask(ReplyKind::LinkTest, c.mac, request, c.wait);
    if (!answer) {
        Say(env, QStringLiteral("%1 did not answer the link test within %2").arg(MacText(c.mac), Seconds(c.wait)));
        return exit_code::NoAnswer;
    }
    const auto* result = std::get_if<LinkReplyResult>(&*answer);
    if (!result) return exit_code::NoAnswer;  // the slot takes only a link-test answer here
    LinkOutcome link;
    link.mac = MacText(c.mac);
    link.status = DeviceText(LinkStatusText(*result));
    link.ready = result->ready;
    link.report = Lines(DeviceText(LinkReport(*result))).join(QLatin1Char('\n'));
    Print(env.out, FormatLink(link, c.format));
    return exit_code::Success;
}

int RunSetIp(const SetIpCommand& c, Environment& env)
{
    Run run(env);
    if (!run.Open(env)) return exit_code::NetworkFailed;
    auto device = FindOrSay(run, c.mac, c.scanWait, env);
    if (!device) return exit_code::NotFound;

    std::string typed;
    if (c.passwordStdin) {
        auto line = ReadPasswordLine(env.in);
        if (!line) {
            Wipe(device->password);
            Say(env, QStringLiteral("--password-stdin: standard input ended before a line with the password"));
            return exit_code::Usage;
        }
        typed = std::move(*line);
    } else {
        PromptAnswer answer = env.prompt.Ask("Password for " + FormatMacText(c.mac) + ": ");
        if (answer.kind == PromptAnswer::Kind::NoTerminal) {
            Wipe(device->password);
            Say(env, QStringLiteral("there is no terminal to ask for the password on; "
                                    "give it as one line of standard input with --password-stdin"));
            return exit_code::Usage;
        }
        // Leaving the prompt counts as a wrong password, as Cancel does in the window.
        typed = std::move(answer.text);
    }
    const bool right = SecretsEqual(typed, device->password);
    Wipe(typed);
    Wipe(device->password);
    if (!right) {
        Say(env, QStringLiteral("The Password is incorrect."));
        return exit_code::WrongPassword;
    }

    run.session().Send(BuildSetAddressRequest(run.session().localMac(), c.mac, c.mode, c.address, c.mask));
    const bool fixed = c.mode == AddressMode::Fixed;
    const auto accept = [&](const ScanDevice& d) { return fixed ? d.address == c.address : d.address != 0; };
    const auto watch = run.session().WatchDevice(c.mac, accept, c.wait);
    if (watch.accepted) {
        Print(env.out, FormatSetIp({MacText(c.mac), c.mode, AddressText(watch.accepted->address)}, c.format));
        return exit_code::Success;
    }
    const QString wanted = fixed ? AddressText(c.address) : QStringLiteral("an address");
    const QString seen = watch.last ? QStringLiteral("it still reports %1").arg(AddressText(watch.last->address))
                                    : QStringLiteral("it did not answer the scans since");
    Say(env, QStringLiteral("the set-address request was sent, but %1 did not report %2 within %3; %4")
                 .arg(MacText(c.mac), wanted, Seconds(c.wait), seen));
    return exit_code::NoAnswer;
}

}  // namespace

int RunCommand(const Command& command, Environment& env)
{
    return std::visit(
        [&](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, ScanCommand>) return RunScan(c, env);
            if constexpr (std::is_same_v<T, VersionCommand>) return RunVersion(c, env);
            if constexpr (std::is_same_v<T, PingCommand>) return RunPing(c, env);
            if constexpr (std::is_same_v<T, LinkCommand>) return RunLink(c, env);
            if constexpr (std::is_same_v<T, SetIpCommand>) return RunSetIp(c, env);
        },
        command);
}

int RunCli(const QStringList& arguments, Environment& env)
{
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    if (const auto* show = std::get_if<ShowText>(&parsed)) {
        Print(env.out, show->text);
        return exit_code::Success;
    }
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        Say(env, error->text);
        if (error->helpHint) {
            const QString help = error->helpHint->isEmpty() ? QStringLiteral("%1 --help").arg(QLatin1String(Program))
                                                           : QStringLiteral("%1 %2 --help").arg(QLatin1String(Program),
                                                                                                *error->helpHint);
            Print(env.err, QStringLiteral("Try '%1'.\n").arg(help));
        }
        return exit_code::Usage;
    }
    return RunCommand(std::get<Command>(parsed), env);
}

}  // namespace vantor::cli
