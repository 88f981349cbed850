// SPDX-License-Identifier: Apache-2.0
// Why a scan came back short on this PC: what the system's own settings do to
// the devices' answers, judged from facts the platform file gathered (net/).
// Pure: no I/O, no words. The findings are typed values; the command line
// words them in English and the window through its translations, so both
// give the same diagnosis.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantor::diagnosis {

enum class System { Linux, Windows, Other };

struct AdapterFacts {
    std::string name{};             // the system's name: the one --interface and sysctl take
    int index = 0;                // the system's interface index
    bool up = false;
    std::optional<bool> link{};     // whether it has a carrier; absent where the system does not say
    bool inUse = false;           // the run's requests leave through it and its answers count
    std::optional<int> rpAll{};     // net.ipv4.conf.all.rp_filter (0 off, 1 strict, 2 loose)
    std::optional<int> rpOwn{};     // net.ipv4.conf.<name>.rp_filter
    // Replies to this PC that came in through it while the choice left it out.
    std::uint64_t answersOutsideChoice = 0;
};

// The kernel uses the larger of `all` and the adapter's own value.
std::optional<int> EffectiveReversePathFilter(const AdapterFacts& adapter);

struct RouteFacts {
    bool known = false;
    std::optional<std::string> defaultAdapter{};  // the adapter the default route leaves by; absent: none
};

struct PortHolder {
    std::string name{};     // the program's name as the system lists it
    std::string command{};  // for vantor-cli, the command it runs ("watch"); empty otherwise
    std::int64_t pid = 0;
    friend bool operator==(const PortHolder&, const PortHolder&) = default;
};

enum class FirewallReading {
    Accepts,      // the input hook's chains let UDP to the reply port in
    Drops,        // a rule drops or rejects it
    PolicyDrops,  // no rule takes it and a chain's policy is drop (a stateful default deny)
    Unknown,      // rules this reading cannot judge: sets, maps, marks, jumps, iptables-legacy
    NotReadable,  // the rules could not be read (without root, say)
    NotInstalled  // no tool to read them with
};
enum class FirewallManager { Nftables, Ufw, Firewalld, WindowsDefender };

// Why Windows Defender Firewall keeps the answers out, where it does: the
// fix differs for each.
enum class WindowsBlock {
    None,
    PortNotAllowed,   // no rule lets UDP to the port in for this program (or a block rule wins)
    BlockAllInbound,  // "Block all incoming connections" in a current profile: rules do not count
};

struct FirewallFacts {
    FirewallReading reading = FirewallReading::NotInstalled;
    FirewallManager manager = FirewallManager::Nftables;
    // Where the deciding chain lives, for an nft line that opens the port.
    std::string family{};
    std::string table{};
    std::string chain{};
    // Packets the dropping rule's counter holds, where it carries one:
    // before and after the scan.
    std::optional<std::uint64_t> droppedBefore{};
    std::optional<std::uint64_t> droppedAfter{};
    // Windows Defender Firewall: why it keeps them out, whether Group Policy
    // decides its rules (a local rule then changes nothing), and the program
    // the verdict is for, as the system names it (for the rule that lets it in).
    WindowsBlock windowsBlock = WindowsBlock::None;
    bool groupPolicy = false;
    std::string program{};
};

// What Windows Defender Firewall answered, each absent where its call failed
// or answered "not implemented" (as under Wine).
struct WindowsFirewallProfile {
    std::optional<bool> enabled{};
    std::optional<bool> blockAllInbound{};
};
struct WindowsPortVerdict {
    bool allowed = false;
    bool restricted = false;  // allowed for some remote addresses only
};
struct WindowsFirewallAnswers {
    // The profiles of the networks the PC is on now (a cable straight to a
    // device switch is the Public one); absent where they could not be read.
    std::optional<std::vector<WindowsFirewallProfile>> currentProfiles{};
    std::optional<bool> groupPolicyOverride{};  // local rules have no effect
    // What the firewall says of UDP to the reply port for this program.
    std::optional<WindowsPortVerdict> port{};
    std::string program{};
};

// The verdict from what the firewall answered. Anything unknown that could
// change it reads as Unknown, which gives no finding: a guess that blames the
// firewall sends the user to fix what may not be broken.
FirewallFacts JudgeWindowsFirewall(const WindowsFirewallAnswers& answers);

enum class ScanKind { Devices, OneDevice };

struct ScanFacts {
    bool ran = false;
    ScanKind kind = ScanKind::Devices;
    std::size_t devices = 0;  // found; for OneDevice, 1 when the device answered
    // The kernel's reverse-path-filter drops in this network namespace.
    std::optional<std::uint64_t> rpDropsBefore{};
    std::optional<std::uint64_t> rpDropsAfter{};
};

struct BindFailure {
    int code = 0;  // errno, or Winsock's code on Windows
};

struct Facts {
    System system = System::Linux;
    std::optional<std::vector<AdapterFacts>> adapters{};  // absent: not read
    bool choiceGiven = false;                          // adapters were named (--interface)
    RouteFacts route{};
    std::optional<BindFailure> bindFailure{};
    std::optional<PortHolder> holder{};  // who holds the reply port, where known
    bool holdersReadable = false;      // every process's sockets could be looked at (when that mattered)
    FirewallFacts firewall{};
    ScanFacts scan{};
};

enum class FindingKind {
    PortHeld,              // another program holds the reply port
    PortReserved,          // Windows: the port lies in a range the system reserved (10013)
    BindRefused,           // the system refused the port for its own reason
    NoAdapterUp,
    NoLink,                // an adapter in use has no link
    FirewallDrops,         // a firewall rule drops the answers
    FirewallProbablyDrops, // a firewall's default policy drops what no rule lets in
    ReversePathFilter,     // the kernel drops answers from addresses it has no route back to
    AnswersOutsideChoice,  // answers came in through an adapter the choice leaves out
};

struct RpFix {
    int effective = 0;        // the filter's mode on the adapter now
    int target = 0;           // the mode that lets the answers in: 2 (loose) where a default route exists, else 0
    bool lowerAll = false;    // net.ipv4.conf.all must be set to the target too
    bool lowerOwn = false;    // the adapter's own value must be set to the target
    std::optional<std::string> defaultAdapter{};
};

struct Finding {
    FindingKind kind = FindingKind::NoAdapterUp;
    std::string adapter{};          // where it stands in the way; empty where it is the whole PC
    std::uint64_t count = 0;      // answers a counter saw dropped, or come in elsewhere
    // The adapters one count is shared by: the kernel counts the filter's
    // drops for the whole PC, not per adapter. 1 where the count is its own.
    std::size_t countShared = 1;
    bool observed = false;        // a counter shows it happened during this scan
    RpFix rp{};                     // ReversePathFilter
    std::optional<PortHolder> holder{};  // PortHeld
    int systemError = 0;          // the bind's code
    FirewallFacts firewall{};       // the firewall findings
    System system = System::Linux;  // where it was found: the commands that mend it are its own
    friend bool operator==(const Finding& a, const Finding& b)
    {
        return a.kind == b.kind && a.adapter == b.adapter && a.count == b.count && a.observed == b.observed;
    }
};

// What stands in the way, the most basic first: nothing else matters while
// the reply port is not open or no adapter is up. Empty: nothing found.
std::vector<Finding> Judge(const Facts& facts);

// What could not be read, so a report can say what it did not check.
enum class Unread {
    Adapters,
    DefaultRoute,
    ReversePathFilter,
    FilterCounter,
    FirewallNotReadable,  // not with this user's rights
    FirewallNoTool,       // nothing here to read it with
    FirewallUnjudged,     // read, but with rules this check cannot judge
    FirewallNoVerdict,    // Windows Defender Firewall did not say, or allows only some senders
    PortHolders,
};
std::vector<Unread> UnreadFacts(const Facts& facts);

// Whether facts beyond the counters are worth gathering after a scan: it
// found nothing, or a counter rose while it ran.
bool ScanNeedsChecks(const ScanFacts& scan, std::uint64_t answersOutsideChoice);

// The key sysctl takes for an adapter: a dot in the name becomes a slash.
std::string SysctlAdapterKey(const std::string& adapter);

// Well-known codes of a failed bind.
namespace bind_code {
inline constexpr int LinuxAddressInUse = 98;     // EADDRINUSE
inline constexpr int LinuxAccessDenied = 13;     // EACCES
inline constexpr int WindowsAccessDenied = 10013;  // WSAEACCES: a reserved range, or another's exclusive use
inline constexpr int WindowsAddressInUse = 10048;  // WSAEADDRINUSE
}  // namespace bind_code

}  // namespace vantor::diagnosis
