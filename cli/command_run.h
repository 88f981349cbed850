// SPDX-License-Identifier: Apache-2.0
// What every command shares once it runs: printing data and messages, one
// network run on the adapters asked for, and the words for a device that is
// not found or does not answer. Each command's run is in its own file.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <variant>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/device_session.h"
#include "cli/password_input.h"
#include "net/pc_facts.h"
#include "protocol/diagnosis.h"

namespace vantor::cli {

// Before every message, and in the hint to --help.
inline constexpr const char* ProgramName = "vantor-cli";

void Print(std::ostream& stream, const QString& text);
// One message, "vantor-cli: " before it and its line breaks kept.
void Say(Environment& env, const QString& message);
QString Seconds(Millis wait);

// One network run per command; the session stops it when it goes.
class Run {
public:
    explicit Run(Environment& env);

    // Absent when the network is up on the adapters named (all when none
    // are); otherwise the exit code, with the reason printed.
    std::optional<int> Open(Environment& env, const InterfaceNames& interfaces);
    DeviceSession& session() { return session_; }
    // Answers that came in but could not be read, so far.
    std::uint64_t unreadable() const { return runtime_->stats().malformed; }
    NetworkRuntime& runtime() { return *runtime_; }
    // Why Open failed, when the network itself said.
    const std::optional<NetworkError>& failure() const { return failure_; }

    // The counters a scan's explanation compares: read before the scan.
    // With the firewall, nft runs: only for a report.
    PcCounters Counters(bool withFirewall = false) const;
    // What the PC did to a scan that has ended: gathered in full only when
    // it came back short or a counter rose (or `always`); absent otherwise.
    std::optional<diagnosis::Facts> FactsAfter(const PcCounters& before, diagnosis::ScanKind kind, std::size_t found,
                                               bool always = false, bool withFirewall = false);

private:
    std::unique_ptr<NetworkRuntime> runtime_;
    DeviceSession session_;
    bool choiceGiven_ = false;
    std::optional<NetworkError> failure_;
};

// After a scan that came back short: the main finding on standard error, in
// one or two lines. Returns it, or absent when nothing was found in the way.
std::optional<diagnosis::Finding> SayFinding(Environment& env, const std::optional<diagnosis::Facts>& facts,
                                             std::uint16_t port);

// After a scan: how many answers the system dropped and how often the scan
// asked again, when it dropped any. `timeOption` is the option that gives
// the scan more time ("--timeout").
void SayScanLosses(Environment& env, const NetworkRuntime::ScanRecovery& recovery, const char* timeOption);

// Where the password prompt gave none: says why and gives the exit code.
// Leaving the prompt is a refusal, as Cancel is in the window, whatever the
// device's password; with no terminal to ask on, the caller must say how.
std::optional<int> RefusedPassword(Environment& env, const PromptAnswer& answer);

// Finds the device by a scan, saying why when it is not found; `timeOption`
// names the option that sets `wait`.
std::optional<ScanDevice> FindOrSay(Run& run, const MacAddress& mac, Millis wait, const char* timeOption,
                                    Environment& env);

// A test asked of a MAC that several devices answer as reaches all of them;
// it goes on, since it changes nothing, but the answer shown may be any one's.
void SayClash(Run& run, const MacAddress& mac, const char* test, Environment& env);

// A test the device is asked for (ping, link test): finds it by a scan of
// `scanWait` on the run (opened here), sends the request `makeRequest` builds
// from this PC's MAC, and waits `wait` for the answer; says why there is
// none. The answer, or the exit code.
struct DeviceTest {
    MacAddress mac;
    const InterfaceNames& interfaces;
    Millis scanWait;
    Millis wait;
    ReplyKind kind;
    const char* name;  // "ping test", as the messages say it
};
std::variant<SlotAnswer, int> AskDevice(Run& run, Environment& env, const DeviceTest& test,
                                        const std::function<Bytes(const MacAddress& pc)>& makeRequest);

// "1 answer", "3 answers".
QString Answers(std::uint64_t count);

// A device that stayed silent, told apart from answers that came but could
// not be read (a reply cut short, say): those are not "did not answer".
QString NoAnswerLine(const MacAddress& mac, const char* test, Millis wait, std::uint64_t unreadable);

}  // namespace vantor::cli
