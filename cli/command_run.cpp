// SPDX-License-Identifier: Apache-2.0
#include "command_run.h"

#include "cli/adapters_command.h"
#include "cli/clash_words.h"
#include "cli/diagnosis_words.h"
#include "cli/exit_codes.h"
#include "cli/output_format.h"
#include "cli/output_stream.h"
#include "cli/system_error_text.h"
#include "net/platform.h"
#include "report/device_text.h"

namespace vantor::cli {
// Turns what the commands have in common into calls they can chain: messages, one network run, and
// the search for a device by its MAC. Run::Open settles the adapters and brings the session up; a
// scan is then framed by counters read before it and FactsAfter once it has ended, and SayFinding
// words the result. AskDevice strings these steps together for one request to one device. A step
// that can end a command hands back an exit code, which the caller returns as it stands; an empty
// optional means go on. Messages go to env.err, apart from the data.
void Print(std::ostream& stream, const QString& text)
{
    Write(stream, text);  // a failure is reported once, when the command ends
}

// One message, "vantor-cli: " before it and its line breaks kept.
void Say(Environment& env, const QString& message)
{
    // Only the prefix goes through arg(), so a "%1" inside a message stays as it is. A message of
    // two lines prints as "vantor-cli: first" and then "second", each closed by its own line
    // break.
    QString text;
    for (const QString& line : Lines(message)) text += line + QLatin1Char('\n');
    Print(env.err, QStringLiteral("%1: ").arg(QLatin1String(ProgramName)) + text);
}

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
    // A kind without a case of its own would also end here, so it is refused rather than taken for
    // a typed password.
    Say(env, QStringLiteral("no password was given; nothing was sent"));
    return exit_code::WrongPassword;
}

QString Seconds(Millis wait)
{
    // Divided as a double to keep the fraction: 3000 ms gives "3 s" and 1500 ms gives "1.5 s".
    return QString::number(static_cast<double>(wait.count()) / 1000.0) + QStringLiteral(" s");
}

namespace {

// What the network's failure means to someone at a terminal, and what to do.
QString FailureLine(const DeviceSession::OpenFailure& failure, std::uint16_t replyPort)
{
    // Tested first, since all that follows reads the NetworkError; an open that failed without one
    // is told as a timeout.
    if (!failure.network) return QStringLiteral("the reply port did not open in time; try again");
    const NetworkError& e = *failure.network;
    // Carries its own leading space and is empty for code 0, so the sentences below can append it
    // without a test.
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
    // With no finding, or just the system's refusal, the port and the system's own reason are all
    // there is to tell. Any other finding names a cause, given with the first of its fixes.
    if (findings.empty() || findings.front().kind == diagnosis::FindingKind::BindRefused) {
        return QStringLiteral("UDP port %1 could not be opened").arg(replyPort) + cause;
    }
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
    // A list that could not be read and one without a usable adapter both come out as "none can".
    const QString list = names.isEmpty() ? QStringLiteral("none can") : names.join(QStringLiteral(", "));
    // The two-argument arg() fills both places in one pass, so a "%2" within an adapter's name is
    // not taken for a place to fill.
    const QString what = error.kind == AdapterChoiceError::Kind::Unknown
                             ? QStringLiteral("--interface: no adapter is named '%1'").arg(Printable(error.name))
                             : QStringLiteral("--interface: adapter '%1' is not used: %2")
                                   .arg(Printable(error.name), UnusedWords(error.reason));
    return what +
           QStringLiteral("; the adapters that can carry a scan: %1 (vantor-cli adapters lists them all)").arg(list);
}

}  // namespace

// The session holds on to the runtime, so runtime_ must stay declared before session_: it is built
// first and destroyed last. The handler keeps a reference to env, which therefore has to outlive
// the Run.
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

// Reads the second set of counters itself, so call it right after the scan: whatever else comes in
// before the call is counted against that scan.
std::optional<diagnosis::Facts> Run::FactsAfter(const PcCounters& before, diagnosis::ScanKind kind, std::size_t found,
                                                bool always, bool withFirewall)
{
    FactsRequest request;
    request.adapters = &runtime_->adapters();
    request.choice = runtime_->resolvedChoice();
    request.choiceGiven = choiceGiven_;
    request.port = runtime_->replyPort();
    request.scanRan = !failure_;
    request.kind = kind;
    request.devices = found;
    request.before = before;
    request.after = Counters(withFirewall);
    request.failure = failure_;
    // The request is filled in first because NeedsFullFacts decides from it whether gathering the
    // rest is worth it; `always` skips that test.
    if (!always && !NeedsFullFacts(request)) return std::nullopt;
    return GatherPcFacts(request);
}

std::optional<diagnosis::Finding> SayFinding(Environment& env, const std::optional<diagnosis::Facts>& facts,
                                             std::uint16_t port)
{
    if (!facts) return std::nullopt;
    const auto findings = diagnosis::Judge(*facts);
    if (findings.empty()) return std::nullopt;
    // Just the first finding is said and returned, so the order Judge puts them in decides what
    // the user reads.
    Say(env, Hint(findings.front(), port));
    return findings.front();
}

std::optional<int> Run::Open(Environment& env, const InterfaceNames& interfaces)
{
    // Kept for FactsAfter, which has to know whether the user narrowed the adapters.
    choiceGiven_ = !interfaces.isEmpty();
    if (!interfaces.isEmpty()) {
        const auto adapters = GetAdapterList(runtime_->adapters());
        // An adapter list that could not be read counts as an empty one here; the message still
        // gets the optional itself.
        const auto choice = ChooseAdapters(adapters.value_or(AdapterList{}), interfaces);
        if (const auto* error = std::get_if<AdapterChoiceError>(&choice)) {
            Say(env, AdapterChoiceLine(*error, adapters));
            return exit_code::Usage;
        }
        // Has to come before session_.Open(), which brings the network up on the adapters chosen
        // by then.
        runtime_->SetAdapterChoice(std::get<AdapterChoice>(choice));
    }
    if (auto failure = session_.Open()) {
        // Kept so that failure() and FactsAfter can still explain the failure after Open has
        // returned.
        failure_ = failure->network;
        Say(env, FailureLine(*failure, runtime_->replyPort()));
        return exit_code::NetworkFailed;
    }
    return std::nullopt;
}

void SayScanLosses(Environment& env, const NetworkRuntime::ScanRecovery& recovery, const char* timeOption)
{
    if (recovery.dropped == 0) return;
    // With 12 answers dropped and one repeat, the message ends in "asked the devices again (1
    // time)"; with no repeat it names the option that buys more time.
    const QString asked = recovery.askedAgain == 0
                              ? QStringLiteral("there was no time left to ask again; a longer %1 gives it")
                                    .arg(QLatin1String(timeOption))
                              : QStringLiteral("asked the devices again (%1 %2)")
                                    .arg(recovery.askedAgain)
                                    .arg(recovery.askedAgain == 1 ? QStringLiteral("time") : QStringLiteral("times"));
    Say(env, QStringLiteral("the system dropped %1 answers for want of buffer room; %2")
                 .arg(QString::number(recovery.dropped), asked));
}

std::optional<ScanDevice> FindOrSay(Run& run, const MacAddress& mac, Millis wait, const char* timeOption,
                                    Environment& env)
{
    // Read before the search, or answers lost during it would not show as a rise.
    const PcCounters before = run.Counters();
    auto device = run.session().Find(mac, wait);
    SayScanLosses(env, run.session().scanRecovery(), timeOption);
    if (!device) {
        Say(env, QStringLiteral("no device with MAC %1 answered the scan within %2").arg(MacText(mac), Seconds(wait)));
    }
    // Called for a found device too: a counter may have risen although the answer came through.
    SayFinding(env, run.FactsAfter(before, diagnosis::ScanKind::OneDevice, device ? 1 : 0),
               run.runtime().replyPort());
    return device;
}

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

QString NoAnswerLine(const MacAddress& mac, const char* test, Millis wait, std::uint64_t unreadable)
{
    if (unreadable == 0) {
        return QStringLiteral("%1 did not answer the %2 within %3")
            .arg(MacText(mac), QLatin1String(test), Seconds(wait));
    }
    return QStringLiteral("no readable answer to the %1 came from %2 within %3: %4 came in but could not be read")
        .arg(QLatin1String(test), MacText(mac), Seconds(wait), Answers(unreadable));
}

std::variant<SlotAnswer, int> AskDevice(Run& run, Environment& env, const DeviceTest& test,
                                        const std::function<Bytes(const MacAddress& pc)>& makeRequest)
{
    if (auto code = run.Open(env, test.interfaces)) return *code;
    const auto device = FindOrSay(run, test.mac, test.scanWait, "--scan-timeout", env);
    if (!device) return exit_code::NotFound;
    const Bytes request = makeRequest(run.session().localMac());
    // Taken after the search, so its unreadable answers are left out: a total of 3 here and 5
    // after the wait makes 2 for this test.
    const std::uint64_t unreadable = run.unreadable();
    auto answer = run.session().Ask(test.kind, *device, request, test.wait);
    // By now the other devices' answers to the search have come in too.
    SayClash(run, test.mac, test.name, env);
    if (!answer) {
        Say(env, NoAnswerLine(test.mac, test.name, test.wait, run.unreadable() - unreadable));
        return exit_code::NoAnswer;
    }
    // Moves the answer out of the optional into the variant, which is why `answer` is not const.
    return std::move(*answer);
}

}  // namespace vantor::cli
