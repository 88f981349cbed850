// SPDX-License-Identifier: Apache-2.0
#include "commands.h"

#include "cli/adapters_command.h"
#include "cli/address_change.h"
#include "cli/clash_words.h"
#include "cli/command_run.h"
#include "cli/device_session.h"
#include "cli/diagnosis_words.h"
#include "cli/doctor.h"
#include "cli/exit_codes.h"
#include "cli/output_format.h"
#include "cli/output_file.h"
#include "cli/output_stream.h"
#include "cli/plan_command.h"
#include "cli/progress.h"
#include "cli/watch.h"

#include <algorithm>
#include <cstring>

#include "net/platform.h"
#include "protocol/address_rules.h"
#include "protocol/reply_format.h"
#include "protocol/requests.h"
#include "protocol/secret_compare.h"
#include "report/device_text.h"

namespace vantor::cli {
namespace {

// Takes the arguments all the way to an exit code. RunCli has them parsed, and then help is
// printed, a mistake is explained, or the command runs, with its data sent to a file when --output
// names one. The network commands here open a Run, scan, and return at once any exit code a step
// gives them. Data and help go to env.out, messages and progress to env.err, so the output can be
// piped. Setting an address is the strictest path: clashes, the address's holder and the password
// are all checked before anything is sent.
const char* const Program = "vantor-cli";

}  // namespace

void Print(std::ostream& stream, const QString& text)
{
    Write(stream, text);  // a failure is reported once, when the command ends
}

// One message, "vantor-cli: " before it and its line breaks kept.
void Say(Environment& env, const QString& message)
{
    // Lines are joined before printing so that the program's name stands once, before the first of
    // them; the message text itself never passes through arg().
    QString text;
    for (const QString& line : Lines(message)) text += line + QLatin1Char('\n');
    Print(env.err, QStringLiteral("%1: ").arg(QLatin1String(Program)) + text);
}

// Gives nothing for a typed password, which tells the caller to go on. A missing terminal counts
// as a usage error, because the cure is another option; leaving the prompt shares the exit code of
// a wrong password.
std::optional<int> RefusedPassword(Environment& env, const PromptAnswer& answer)
{
    switch (answer.kind) {
    case PromptAnswer::Kind::Typed:
        return std::nullopt;
    case PromptAnswer::Kind::NoTerminal:
        Say(env, QStringLiteral("there is no terminal to ask for the password on; "
                                "give it as one line of standard input with --password-stdin"));
        return exit_code::Usage;
    case PromptAnswer::Kind::Cancelled:
        break;
    }
    Say(env, QStringLiteral("no password was given; nothing was sent"));
    return exit_code::WrongPassword;
}

QString Seconds(Millis wait)
{
    // The default number format drops trailing zeros: 20000 ms reads "20 s", 2500 ms reads "2.5
    // s".
    return QString::number(static_cast<double>(wait.count()) / 1000.0) + QStringLiteral(" s");
}

namespace {

// The system's words for a code the network layer kept.
QString SystemErrorText(int code)
{
#ifdef _WIN32
    // Winsock's codes (WSABASEERR, 10000, and up) are the system's own, which
    // the C library does not know.
    if (code >= 10000) return qt_error_string(code);
#endif
    // strerror answers in the locale's encoding, and its buffer may be reused by the next call, so
    // the text is decoded into a QString at once.
    return QString::fromLocal8Bit(std::strerror(code));
}

// What the network's failure means to someone at a terminal, and what to do.
QString FailureLine(const DeviceSession::OpenFailure& failure, std::uint16_t replyPort)
{
    // No NetworkError means that the port was not up in time. The lines below rely on one being
    // there.
    if (!failure.network) return QStringLiteral("the reply port did not open in time; try again");
    const NetworkError& e = *failure.network;
    // Empty when the system gave no code, so it can be appended either way.
    const QString cause =
        e.systemError != 0 ? QStringLiteral(" (%1)").arg(SystemErrorText(e.systemError)) : QString();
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
    // The cause, as the diagnosis words it: the program that holds the port,
    // a range the system reserved, or the system's own reason.
    const auto findings = diagnosis::Judge(BindFailureFacts(e));
    // BindRefused says no more than the system's own reason, so the plain sentence with the port
    // number serves for it and for no finding at all.
    if (findings.empty() || findings.front().kind == diagnosis::FindingKind::BindRefused) {
        return QStringLiteral("UDP port %1 could not be opened").arg(replyPort) + cause;
    }
    // The summary tells who or what has the port, and the first fix what to do; further fixes are
    // left out to keep this to one message.
    const FindingWords words = Words(findings.front(), replyPort);
    return words.summary + QStringLiteral("; ") + words.fix.value(0);
}

QString AdapterChoiceLine(const AdapterChoiceError& error, const std::optional<AdapterList>& adapters)
{
    // The system's names, and the one typed, are shown as the report shows a
    // device's texts: a name may hold bytes a terminal acts on.
    QStringList names;
    if (adapters) {
        for (const QString& name : ChoosableAdapterNames(*adapters)) names << Printable(name);
    }
    const QString list = names.isEmpty() ? QStringLiteral("none can") : names.join(QStringLiteral(", "));
    // An unknown name and a known but unusable adapter get different words: the first is mostly a
    // matter of spelling, the second comes with its reason. Both end in the list of names that
    // would work.
    const QString what = error.kind == AdapterChoiceError::Kind::Unknown
                             ? QStringLiteral("--interface: no adapter is named '%1'").arg(Printable(error.name))
                             : QStringLiteral("--interface: adapter '%1' is not used: %2")
                                   .arg(Printable(error.name), UnusedWords(error.reason));
    return what +
           QStringLiteral("; the adapters that can carry a scan: %1 (vantor-cli adapters lists them all)").arg(list);
}

}  // namespace

// Members are built in the order they are declared, so the session gets a finished runtime and is
// gone before it. `env` is captured by reference and must last as long as the Run.
Run::Run(Environment& env) : runtime_(env.makeRuntime()), session_(*runtime_)
{
    // Said when it happens, once per adapter: a send that fails on every
    // scan would otherwise hide the devices behind that adapter unexplained.
    QObject::connect(runtime_.get(), &NetworkRuntime::sendFailed,
                     [&env](const AdapterSendFault& fault) { Say(env, SendFaultLine(fault)); });
}

PcCounters Run::Counters(bool withFirewall) const
{
    return ReadPcCounters(runtime_->stats(), withFirewall, runtime_->replyPort());
}

std::optional<diagnosis::Facts> Run::FactsAfter(const PcCounters& before, diagnosis::ScanKind kind, std::size_t found,
                                                bool always, bool withFirewall)
{
    FactsRequest request;
    request.adapters = &runtime_->adapters();
    request.choice = runtime_->resolvedChoice();
    request.choiceGiven = choiceGiven_;
    request.port = runtime_->replyPort();
    // A scan counts as run unless Open recorded a network failure.
    request.scanRan = !failure_;
    request.kind = kind;
    request.devices = found;
    request.before = before;
    // The "after" reading is taken here, not by the caller, so nothing slow should stand between
    // the end of the scan and this call.
    request.after = Counters(withFirewall);
    request.failure = failure_;
    // Full facts are gathered only when this first look asks for them or the caller insists;
    // otherwise the scan needs no explaining.
    if (!always && !NeedsFullFacts(request)) return std::nullopt;
    return GatherPcFacts(request);
}

std::optional<diagnosis::Finding> SayFinding(Environment& env, const std::optional<diagnosis::Facts>& facts,
                                             std::uint16_t port)
{
    // Absent facts mean that the scan gave no cause to look further, which is not the same as
    // having looked and found nothing, though both stay silent.
    if (!facts) return std::nullopt;
    const auto findings = diagnosis::Judge(*facts);
    if (findings.empty()) return std::nullopt;
    Say(env, Hint(findings.front(), port));
    return findings.front();
}

std::optional<int> Run::Open(Environment& env, const InterfaceNames& interfaces)
{
    choiceGiven_ = !interfaces.isEmpty();
    if (!interfaces.isEmpty()) {
        const auto adapters = GetAdapterList(runtime_->adapters());
        // If the adapters could not be listed, the names are checked against an empty list, and a
        // refusal then reads "none can".
        const auto choice = ChooseAdapters(adapters.value_or(AdapterList{}), interfaces);
        if (const auto* error = std::get_if<AdapterChoiceError>(&choice)) {
            Say(env, AdapterChoiceLine(*error, adapters));
            return exit_code::Usage;
        }
        // The choice must be in place before the session opens below. Without --interface it is
        // never set, and the runtime keeps its own default.
        runtime_->SetAdapterChoice(std::get<AdapterChoice>(choice));
    }
    if (auto failure = session_.Open()) {
        // Stays empty when the open merely ran out of time, since there is then no NetworkError to
        // keep.
        failure_ = failure->network;
        Say(env, FailureLine(*failure, runtime_->replyPort()));
        return exit_code::NetworkFailed;
    }
    return std::nullopt;
}

void SayScanLosses(Environment& env, const NetworkRuntime::ScanRecovery& recovery, const char* timeOption)
{
    // Silent when nothing was dropped.
    if (recovery.dropped == 0) return;
    // Two different outcomes: either the scan repeated its question, told with the count, or the
    // time ran out first, and then the option that lengthens this very scan is named.
    const QString asked = recovery.askedAgain == 0
                              ? QStringLiteral("there was no time left to ask again; a longer %1 gives it")
                                    .arg(QLatin1String(timeOption))
                              : QStringLiteral("asked the devices again (%1 %2)")
                                    .arg(recovery.askedAgain)
                                    .arg(recovery.askedAgain == 1 ? QStringLiteral("time") : QStringLiteral("times"));
    Say(env, QStringLiteral("the system dropped %1 answers for want of buffer room; %2")
                 .arg(QString::number(recovery.dropped), asked));
}

namespace {

// `timeOption` names the option that sets `wait`.
std::optional<ScanDevice> FindOrSay(Run& run, const MacAddress& mac, Millis wait, const char* timeOption,
                                    Environment& env)
{
    // The baseline for FactsAfter; read after the search, it would hide what the search itself
    // lost.
    const PcCounters before = run.Counters();
    auto device = run.session().Find(mac, wait);
    SayScanLosses(env, run.session().scanRecovery(), timeOption);
    if (!device) {
        Say(env, QStringLiteral("no device with MAC %1 answered the scan within %2").arg(MacText(mac), Seconds(wait)));
    }
    // Said last, so that the user reads what happened before the likely cause. One device is all
    // this search looks for, hence 1 or 0.
    SayFinding(env, run.FactsAfter(before, diagnosis::ScanKind::OneDevice, device ? 1 : 0),
               run.runtime().replyPort());
    return device;
}

// A test asked of a MAC that several devices answer as reaches all of them;
// it goes on, since it changes nothing, but the answer shown may be any one's.
void SayClash(Run& run, const MacAddress& mac, const char* test, Environment& env)
{
    const MacClashes& clashes = run.session().clashes();
    if (!clashes.Clashes(mac)) return;
    Say(env, ClashLine(mac, clashes.AnswerersOf(mac)) +
                 QStringLiteral("; the %1 goes to every one of them, and the first answer is shown")
                     .arg(QLatin1String(test)));
}

QString Answers(std::uint64_t count)
{
    return count == 1 ? QStringLiteral("1 answer") : QStringLiteral("%1 answers").arg(count);
}

// A device that stayed silent, told apart from answers that came but could
// not be read (a reply cut short, say): those are not "did not answer".
QString NoAnswerLine(const MacAddress& mac, const char* test, Millis wait, std::uint64_t unreadable)
{
    // `unreadable` is the rise during this one wait, not the run's total. With 2 the other
    // sentence is used and ends in "2 answers came in but could not be read".
    if (unreadable == 0) {
        return QStringLiteral("%1 did not answer the %2 within %3")
            .arg(MacText(mac), QLatin1String(test), Seconds(wait));
    }
    return QStringLiteral("no readable answer to the %1 came from %2 within %3: %4 came in but could not be read")
        .arg(QLatin1String(test), MacText(mac), Seconds(wait), Answers(unreadable));
}

int RunScan(const ScanCommand& c, Environment& env)
{
    Run run(env);
    if (auto code = run.Open(env, c.interfaces)) return *code;
    // JSON Lines go out as each device answers; the other formats are printed in one piece after
    // the scan.
    const bool streaming = c.format == Format::JsonLines;
    std::size_t found = 0;
    // Serves the progress line alone; the scan is given c.wait itself.
    const auto deadline = std::chrono::steady_clock::now() + c.wait;
    Progress progress(env.err,
                      [&] { return QStringLiteral("scanning: %1, %2 found").arg(TimeLeft(deadline)).arg(found); });
    // Counts in every format, since the progress line shows the number. When streaming, the
    // progress line is cleared before the data is printed, or the two would share a line on a
    // terminal.
    run.session().OnNewDevice([&](const ScanDevice& d) {
        ++found;
        if (!streaming) return;
        progress.Clear();
        Print(env.out, FormatDevices({ListingOf(d)}, c.format));
    });
    // Both readings come before the scan, so that only what arrives during it is counted below.
    const std::uint64_t unreadable = run.unreadable();
    const PcCounters before = run.Counters();
    const std::vector<ScanDevice> devices = run.session().Scan(c.wait);
    // The handler refers to `found` and `progress`, which are destroyed before `run`, so the
    // session must not keep it.
    run.session().OnNewDevice(nullptr);
    progress.Clear();
    SayScanLosses(env, run.session().scanRecovery(), "--timeout");
    // Listed once, by the first answer; the others are named here.
    const MacClashes& clashes = run.session().clashes();
    for (const MacAddress& mac : clashes.ClashingMacs()) Say(env, ClashLine(mac, clashes.AnswerersOf(mac)));
    // A streaming scan has printed its devices already; printing the list here would show them
    // twice.
    if (!streaming) {
        std::vector<DeviceListing> listings;
        for (const ScanDevice& d : devices) listings.push_back(ListingOf(d));
        Print(env.out, FormatDevices(listings, c.format));
    }
    if (devices.empty()) {
        // Unreadable answers mean that something is out there, so they are told apart from
        // silence.
        const std::uint64_t unread = run.unreadable() - unreadable;
        Say(env, unread == 0 ? QStringLiteral("no device answered within %1").arg(Seconds(c.wait))
                             : QStringLiteral("no readable answer came within %1: %2 came in but could not be read")
                                   .arg(Seconds(c.wait), Answers(unread)));
    }
    SayFinding(env, run.FactsAfter(before, diagnosis::ScanKind::Devices, devices.size()), run.runtime().replyPort());
    // A scan that found nothing still succeeded; the exit code does not tell an empty list from a
    // full one.
    return exit_code::Success;
}

int RunWatchCommand(const WatchCommand& c, Environment& env)
{
    Run run(env);
    if (auto code = run.Open(env, c.interfaces)) return *code;
    // The Run belongs to this function and lasts for all the rounds; RunWatch decides when they
    // end and with which code.
    return RunWatch(c, run, env);
}

int RunVersion(const VersionCommand& c, Environment& env)
{
    Run run(env);
    if (auto code = run.Open(env, c.interfaces)) return *code;
    // What is printed comes from the scan's answer, with no second request. The scan is thus the
    // only wait, and its option is --timeout, where ping and link have --scan-timeout.
    const auto device = FindOrSay(run, c.mac, c.wait, "--timeout", env);
    if (!device) return exit_code::NotFound;
    Print(env.out, FormatVersion(ListingOf(*device), c.format));
    return exit_code::Success;
}

int RunPing(const PingCommand& c, Environment& env)
{
    Run run(env);
    if (auto code = run.Open(env, c.interfaces)) return *code;
    const auto device = FindOrSay(run, c.mac, c.scanWait, "--scan-timeout", env);
    if (!device) return exit_code::NotFound;
    // Built after Open and the search, because the request carries the MAC of this PC that the
    // session reports.
    const Bytes request = BuildPingRequest(run.session().localMac(), c.mac, c.target, c.count, c.size);
    // Read between the search and the test: a total of 4 here and 5 afterwards means that one
    // unreadable answer came during the test.
    const std::uint64_t unreadable = run.unreadable();
    const auto answer = run.session().Ask(ReplyKind::Ping, *device, request, c.wait);
    // By now the other devices' answers to the search have come in too.
    SayClash(run, c.mac, "ping test", env);
    if (!answer) {
        Say(env, NoAnswerLine(c.mac, "ping test", c.wait, run.unreadable() - unreadable));
        return exit_code::NoAnswer;
    }
    const auto* ping = std::get_if<PingReplyResult>(&*answer);
    if (!ping) return exit_code::NoAnswer;  // the slot takes only a ping answer here
    // The MAC, target, count and size are those asked for on the command line; only the status
    // comes from the device's reply.
    const PingOutcome outcome{MacText(c.mac), AddressText(c.target), c.count, c.size, DeviceText(PingStatusText(*ping))};
    Print(env.out, FormatPing(outcome, c.format));
    return exit_code::Success;
}

int RunLink(const LinkCommand& c, Environment& env)
{
    Run run(env);
    if (auto code = run.Open(env, c.interfaces)) return *code;
    const auto device = FindOrSay(run, c.mac, c.scanWait, "--scan-timeout", env);
    if (!device) return exit_code::NotFound;
    const Bytes request = BuildLinkTestRequest(run.session().localMac(), c.mac);
    const std::uint64_t unreadable = run.unreadable();
    const auto answer = run.session().Ask(ReplyKind::LinkTest, *device, request, c.wait);
    // Said whether or not an answer came, since a clash also bears on a test that failed.
    SayClash(run, c.mac, "link test", env);
    if (!answer) {
        Say(env, NoAnswerLine(c.mac, "link test", c.wait, run.unreadable() - unreadable));
        return exit_code::NoAnswer;
    }
    const auto* result = std::get_if<LinkReplyResult>(&*answer);
    if (!result) return exit_code::NoAnswer;  // the slot takes only a link-test answer here
    LinkOutcome link;
    link.mac = MacText(c.mac);
    link.status = DeviceText(LinkStatusText(*result));
    link.ready = result->ready;
    // Split and joined again so that the formatter finds a plain line feed between the report's
    // lines.
    link.report = Lines(DeviceText(LinkReport(*result))).join(QLatin1Char('\n'));
    Print(env.out, FormatLink(link, c.format));
    // Success means that the device answered: a link reported as not ready ends with this code
    // too, and `ready` in the output tells which it was.
    return exit_code::Success;
}

int RunSetIp(const SetIpCommand& c, Environment& env)
{
    // A plan brings its own MACs, modes and addresses, so none of the single-device checks below
    // apply to it.
    if (!c.plan.isEmpty()) return RunPlan(c, env);
    PasswordSource password(c.passwordStdin, env.in, env.prompt);
    // Done before the network is opened, so that a problem with the password's source ends the
    // command without a scan.
    if (auto problem = password.Prepare()) {
        Say(env, QString::fromStdString(*problem));
        return exit_code::Usage;
    }
    Run run(env);
    if (auto code = run.Open(env, c.interfaces)) return *code;
    // The whole wait, not up to the first answer: a second device with this
    // MAC, or one at the address asked for, may answer later.
    const PcCounters before = run.Counters();
    std::vector<ScanDevice> devices;
    {
        // The block ends the progress display before any message below is printed.
        const auto deadline = std::chrono::steady_clock::now() + c.scanWait;
        Progress progress(env.err, [&] { return QStringLiteral("scanning: %1").arg(TimeLeft(deadline)); });
        devices = run.session().Scan(c.scanWait);
    }
    // The scan's answers hold the passwords of all devices found, not just the one asked for. Each
    // return between here and the comparison has to call this first, and so must any new one.
    const auto wipeAll = [&] {
        for (ScanDevice& d : devices) Wipe(d.password);
    };
    SayScanLosses(env, run.session().scanRecovery(), "--scan-timeout");
    // An iterator into `devices`: the list must not grow or shrink while it is in use, which is
    // until the request has been sent. Wiping changes only the passwords and leaves it valid.
    auto device = std::find_if(devices.begin(), devices.end(), [&](const ScanDevice& d) { return d.mac == c.mac; });
    const bool found = device != devices.end();
    if (!found) {
        Say(env, QStringLiteral("no device with MAC %1 answered the scan within %2")
                     .arg(MacText(c.mac), Seconds(c.scanWait)));
    }
    // Comes before the return for a missing device, because that is when the user most needs the
    // reason.
    SayFinding(env, run.FactsAfter(before, diagnosis::ScanKind::OneDevice, found ? 1 : 0), run.runtime().replyPort());
    if (!found) {
        wipeAll();
        return exit_code::NotFound;
    }
    const MacClashes& clashes = run.session().clashes();
    // Refused even with --force, which covers a taken address only: a request to a shared MAC
    // would change several devices at once.
    if (clashes.Clashes(c.mac)) {
        wipeAll();
        Say(env, ClashLine(c.mac, clashes.AnswerersOf(c.mac)) +
                     QStringLiteral("; a request to this MAC reaches every one of them, so nothing was sent"));
        return exit_code::Usage;
    }
    // Under DHCP the address is not known beforehand, so there is nothing to look up.
    if (c.mode == AddressMode::Fixed) {
        // The book is made from this PC's adapters and the devices just scanned, so it knows of no
        // holder outside these two.
        const auto holder = BookOf(GetAdapterList(run.runtime().adapters()), devices, clashes).HolderOf(c.address, c.mac);
        if (holder && !c.force) {
            wipeAll();
            Say(env, HolderLine(*holder) + QStringLiteral("; nothing was sent (--force sends it all the same)"));
            return exit_code::Usage;
        }
        // With --force the holder is still named, so that the user knows whose address is being
        // taken.
        if (holder) Say(env, HolderLine(*holder) + QStringLiteral("; sent all the same (--force)"));
    }

    // Asked only now, so that nobody types a password for a request the checks above would have
    // refused.
    PromptAnswer answer = password.Take("Password for " + FormatMacText(c.mac) + ": ");
    if (auto code = RefusedPassword(env, answer)) {
        wipeAll();
        return *code;
    }
    // The outcome is kept in a flag so that the typed password and the scanned ones can be wiped
    // before either branch is taken.
    const bool right = SecretsEqual(answer.text, device->password);
    Wipe(answer.text);
    wipeAll();
    if (!right) {
        Say(env, QStringLiteral("The Password is incorrect."));
        return exit_code::WrongPassword;
    }

    // A new deadline, counted from here: the scan and the time spent typing do not shorten the
    // wait for the change. It only feeds the progress line.
    const auto deadline = std::chrono::steady_clock::now() + c.wait;
    // Held in an optional so that it can be ended by hand before the result is printed, while
    // `check` stays in scope.
    std::optional<Progress> progress(std::in_place, env.err, [&] {
        return QStringLiteral("waiting for %1 to report its new address: %2").arg(MacText(c.mac), TimeLeft(deadline));
    });
    // The device passed here no longer carries its password; the comparison above was the last use
    // of it.
    const ChangeCheck check =
        ChangeAndCheck(run.session(), {c.mac, c.mode, c.address, c.mask}, *device, c.wait);
    progress.reset();
    // `check.now` is read without a test here, so a result that counts as success must come with
    // an address.
    if (Succeeded(check.result)) {
        Print(env.out, FormatSetIp({MacText(c.mac), c.mode, AddressText(*check.now), AddressText(check.previous)},
                                   c.format));
        return exit_code::Success;
    }
    // A device on DHCP is asked for no particular address, so the message can only say "an
    // address".
    const QString wanted = c.mode == AddressMode::Fixed ? AddressText(c.address) : QStringLiteral("an address");
    // The missing reading has to be tested first, as the last choice reads it. The three cases
    // tell a device that went silent from one still without an address and one that kept some
    // other address.
    const QString seen = !check.now ? QStringLiteral("it did not answer the scans since")
                         : check.result == ChangeCheck::Result::NoAddress
                             ? QStringLiteral("it answers, but with 0.0.0.0: it has no address yet")
                             : QStringLiteral("it still reports %1").arg(AddressText(*check.now));
    Say(env, QStringLiteral("the set-address request was sent, but %1 did not report %2 within %3; %4")
                 .arg(MacText(c.mac), wanted, Seconds(c.wait), seen));
    // The request did go out, so the change may yet take effect; the code says only that it was
    // not confirmed in time.
    return exit_code::NoAnswer;
}

}  // namespace

int RunCommand(const Command& command, Environment& env)
{
    // `if constexpr` drops the calls that do not fit the type at hand, which would not compile
    // otherwise. A type added to Command without a line here leaves the lambda returning nothing
    // for it, and std::visit rejects the differing return types at compile time.
    return std::visit(
        [&](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, ScanCommand>) return RunScan(c, env);
            if constexpr (std::is_same_v<T, VersionCommand>) return RunVersion(c, env);
            if constexpr (std::is_same_v<T, PingCommand>) return RunPing(c, env);
            if constexpr (std::is_same_v<T, LinkCommand>) return RunLink(c, env);
            if constexpr (std::is_same_v<T, SetIpCommand>) return RunSetIp(c, env);
            if constexpr (std::is_same_v<T, WatchCommand>) return RunWatchCommand(c, env);
            if constexpr (std::is_same_v<T, AdaptersCommand>) return RunAdapters(c, env);
            if constexpr (std::is_same_v<T, DoctorCommand>) return RunDoctor(c, env);
        },
        command);
}

namespace {

// Lines a reader may follow while the command runs: added to the file one by
// one rather than put in its place at the end.
bool AppendsLines(const Command& command)
{
    // Watch appends in whatever format it prints, the other commands only with JSON Lines. Every
    // type in Command must have a `format` member for this to compile.
    return std::visit(
        [](const auto& c) { return std::is_same_v<std::decay_t<decltype(c)>, WatchCommand> || c.format == Format::JsonLines; },
        command);
}

int RunToFile(const Command& command, const QString& path, Environment& env)
{
    OutputFile file;
    // Opened before the command runs, so that a path that cannot be written is reported before any
    // scan or request.
    if (const auto failure = file.Open(path, AppendsLines(command) ? OutputFile::Mode::Append : OutputFile::Mode::Whole)) {
        Say(env, *failure);
        return exit_code::OutputFailed;
    }
    // Only the output stream is replaced: messages, the password prompt and the network stay as
    // they were. The values are matched by position, so their order must follow Environment's.
    // `file` owns the stream and has to outlive this.
    Environment toFile{file.stream(), env.err, env.in, env.prompt, env.makeRuntime};
    const int code = RunCommand(command, toFile);
    // Finished whatever the command returned, and a failure here takes the place of its code: a
    // scan that ended with success still gives OutputFailed if its file could not be completed.
    if (const auto failure = file.Finish()) {
        Say(env, *failure);
        return exit_code::OutputFailed;
    }
    return code;
}

int RunParsed(const QStringList& arguments, Environment& env)
{
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    if (const auto* show = std::get_if<ShowText>(&parsed)) {
        // Help that was asked for is data and goes to standard output; the help hint after a
        // mistake goes to standard error.
        Print(env.out, show->text);
        return exit_code::Success;
    }
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        Say(env, error->text);
        // Three cases: absent prints no hint, an empty name gives "Try 'vantor-cli --help'.", and
        // "ping" gives "Try 'vantor-cli ping --help'.".
        if (error->helpHint) {
            const QString help = error->helpHint->isEmpty() ? QStringLiteral("%1 --help").arg(QLatin1String(Program))
                                                           : QStringLiteral("%1 %2 --help").arg(QLatin1String(Program),
                                                                                                *error->helpHint);
            Print(env.err, QStringLiteral("Try '%1'.\n").arg(help));
        }
        return exit_code::Usage;
    }
    const Command& command = std::get<Command>(parsed);
    // Reads the same member from whichever command was parsed, so each type in Command needs an
    // `output`. Empty means standard output.
    const QString output = std::visit([](const auto& c) { return c.output; }, command);
    return output.isEmpty() ? RunCommand(command, env) : RunToFile(command, output, env);
}

}  // namespace

int RunCli(const QStringList& arguments, Environment& env)
{
    const int code = RunParsed(arguments, env);
    // Looked at after everything has been printed, help included, since Print itself reports
    // nothing. A failed write outranks the command's own code, so a script does not take cut-off
    // data for a full result.
    if (const auto failure = WriteFailure(env.out)) {
        // A reader that went away (| head -1) wanted no more: nothing to say.
        if (!failure->isEmpty()) Say(env, *failure);
        return exit_code::OutputFailed;
    }
    return code;
}

}  // namespace vantor::cli
