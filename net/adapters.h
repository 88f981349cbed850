// SPDX-License-Identifier: Apache-2.0
// What the tool needs to know of the PC's own network adapters: its Ethernet
// MAC (the sender of every request), whether a device shares a subnet, and
// which adapters a person chose to reach the devices through.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "net/network_error.h"
#include "protocol/types.h"

namespace vantor {

// Whether an address can be sent from, where the system tells (Windows:
// duplicate address detection). Elsewhere every address is Usable.
enum class AddressState {
    Usable,     // preferred, or deprecated but still valid
    Tentative,  // still being checked, or its lease is pending
    Duplicate,  // another host on the segment holds it
    Invalid,    // its lifetime has run out
};

struct AdapterAddress {
    AddressValue address = 0;
    AddressValue mask = 0;
    bool dhcp = false;  // the address has a lease's end
    AddressState state = AddressState::Usable;
};

struct AdapterInfo {
    QString description;                        // the name a person recognises
    QString name;                               // the system's own name for it; may equal the description
    std::vector<std::uint8_t> hardwareAddress;  // its length is the address length
    bool isEthernet = false;
    AddressValue address = 0;  // the adapter's first IPv4 address; 0.0.0.0 when it has none
    AddressValue mask = 0;
    bool dhcpEnabled = false;
    int interfaceIndex = 0;
    bool isUp = false;
    bool canBroadcast = false;
    std::vector<AdapterAddress> addresses;  // every IPv4 address, the first one first
    bool hasLink = true;                    // a carrier; where the system cannot say, true
    int masterIndex = 0;                    // the bridge or bond it is a port of; 0 for none
};

using AdapterList = std::vector<AdapterInfo>;

// The system's adapter list in the system's order; an empty answer means the
// list could not be had. Tests hand in any list they like.
class AdapterSource {
public:
    virtual ~AdapterSource() = default;
    virtual std::optional<AdapterList> List() const = 0;
};

// The adapters as QNetworkInterface reports them, loopback left out.
class SystemAdapterSource final : public AdapterSource {
public:
    std::optional<AdapterList> List() const override;
};

// Absent when the list cannot be had or holds no adapter at all.
std::optional<AdapterList> GetAdapterList(const AdapterSource& source);

// The first Ethernet adapter's MAC; AdapterListUnavailable or NoEthernetAdapter.
std::variant<MacAddress, NetworkFailure> FindLocalMac(const std::optional<AdapterList>& adapters);

// Whether the device's address lies in the subnet of an address of the
// adapter its answer came through (by interface index), or of any adapter
// when that one is unknown (0) or gone. An absent list holds none.
bool IsInLocalSubnet(const std::optional<AdapterList>& adapters, AddressValue device, int arrivalInterface = 0);

// Why an adapter carries no scan.
enum class UnusedReason {
    Down,
    CannotBroadcast,    // a point-to-point link or a tunnel
    NoAddress,          // nothing to send a broadcast from
    AddressInConflict,  // its only addresses are held by another host too
};

// How this system picks the source of a broadcast sent out of one adapter.
enum class BroadcastSource {
    // The adapter's own address, so an adapter without a usable one sends
    // nothing (Windows).
    OwnAddress,
    // Any address of the PC when the adapter has none; a datagram names the
    // adapter it leaves by (Linux). Devices answer such a scan by broadcast.
    AnyAddress,
};
BroadcastSource ThisSystemsBroadcastSource();

// Why `adapter`, one of `adapters`, cannot carry a scan; absent when it can.
// A link is not asked for: a cable just plugged in gets one within seconds,
// and an adapter without link is named when nothing answers.
std::optional<UnusedReason> WhyUnused(const AdapterList& adapters, const AdapterInfo& adapter,
                                      BroadcastSource source = ThisSystemsBroadcastSource());

// Whether a scan goes out through this adapter of `adapters`.
bool CarriesBroadcasts(const AdapterList& adapters, const AdapterInfo& adapter);

// The first address a broadcast can be sent from; 0 when there is none.
AddressValue SendingAddress(const AdapterInfo& adapter);

// The adapters a person chose to reach the devices through, by name (the
// system's or the one a person recognises). A name, not an interface index,
// is what is chosen: an adapter plugged in again, or back from a resume,
// keeps its name but not its index. Empty: every adapter that carries
// broadcasts.
struct AdapterChoice {
    QStringList names;

    bool everyAdapter() const { return names.isEmpty(); }
    friend bool operator==(const AdapterChoice&, const AdapterChoice&) = default;
};

// A choice held against the adapters there now: what requests leave through
// and which arrivals count, by interface index, which is what a received
// datagram is marked with.
struct ResolvedChoice {
    bool everyAdapter = true;
    std::vector<int> sendThrough;  // the chosen adapters there now, able to carry a scan
    std::vector<int> admitted;     // those, and the bridges or bonds they are ports of
    QStringList missing;           // chosen names no adapter able to carry a scan has now
    // Those of them an adapter has that cannot carry a scan now, with why
    // (unplugged: down); a name not among them is not there at all.
    QHash<QString, UnusedReason> unusable;

    // Whether a datagram that arrived through this interface counts; 0 is an
    // arrival the system did not mark, which counts only without a choice.
    bool Admits(int interfaceIndex) const;
    bool SendsThrough(int interfaceIndex) const;
    // Chosen, and not one of them is there.
    bool nothingThere() const { return !everyAdapter && sendThrough.empty(); }
    friend bool operator==(const ResolvedChoice&, const ResolvedChoice&) = default;
};

// The choice against this list. The system's name is matched before a
// description (a description may repeat, a name may not).
ResolvedChoice ResolveChoice(const std::optional<AdapterList>& adapters, const AdapterChoice& choice);
// A fixed set of interfaces, for whoever has indexes and no names.
ResolvedChoice ResolvedIndexes(std::vector<int> interfaceIndices);

// Why names could not be made a choice.
struct AdapterChoiceError {
    enum class Kind { Unknown, Unused } kind = Kind::Unknown;
    QString name;                      // the first name at fault, as given
    UnusedReason reason = UnusedReason::Down;  // why it is not used, for Unused
};

// The adapters with these names (the system's name or the one a person
// recognises), in the order given, each once. A name the list lacks is
// Unknown; an adapter that carries no scan is Unused, with the reason.
std::variant<AdapterChoice, AdapterChoiceError> ChooseAdapters(const AdapterList& adapters, const QStringList& names);

// The names a choice can be made from: those of the adapters that carry
// broadcasts, in the system's order.
QStringList ChoosableAdapterNames(const AdapterList& adapters);

// The name an adapter is chosen and remembered by: the system's, else its description.
QString ChoiceName(const AdapterInfo& adapter);

}  // namespace vantor
