// SPDX-License-Identifier: Apache-2.0
// What the tool needs to know of the PC's own network adapters: its Ethernet
// MAC (the sender of every request), whether a device shares a subnet, and
// which adapters a person chose to reach the devices through.
#pragma once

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

// Whether any adapter's subnet holds the device's address. An absent list
// holds none.
bool IsInLocalSubnet(const std::optional<AdapterList>& adapters, AddressValue device);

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

// The adapters requests leave through and answers count from, by the
// system's interface index: an index outlives a renamed adapter within a
// run, and it is what a received datagram is marked with. Empty: every
// adapter that carries broadcasts.
struct AdapterChoice {
    std::vector<int> interfaceIndices;

    bool everyAdapter() const { return interfaceIndices.empty(); }
    // Whether a datagram that arrived through this interface counts; 0 is an
    // arrival the system did not mark, which counts only without a choice.
    bool Admits(int interfaceIndex) const;
    friend bool operator==(const AdapterChoice&, const AdapterChoice&) = default;
};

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

}  // namespace vantor
