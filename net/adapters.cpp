// SPDX-License-Identifier: Apache-2.0
#include "adapters.h"

#include <QNetworkInterface>

#include <algorithm>

#include "net/platform.h"
#include "protocol/address_rules.h"

namespace vantor {
namespace {

// Takes a snapshot of the system's network adapters and answers questions about it: which MAC to
// send from, whether a device is in a local subnet, and which adapters can carry broadcasts.
// List() merges what Qt reports with the platform's facts; the functions after it work on the list
// they are given and don't ask Qt again. WhyUnused is the one rule behind choosing, resolving and
// offering adapters, so those three agree. A hardware address with a malformed group becomes empty
// as a whole, and FindLocalMac then passes over that adapter.
std::vector<std::uint8_t> HardwareBytes(const QString& text)
{
    std::vector<std::uint8_t> bytes;
    for (const QString& pair : text.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const uint v = pair.toUInt(&ok, 16);
        if (!ok || v > 0xFF) return {};
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
    return bytes;
}

// What the system says of this address's state; usable where it says nothing.
AddressState StateOf(const std::optional<std::vector<platform::AddressStateFact>>& states, int interfaceIndex,
                     AddressValue address)
{
    if (!states) return AddressState::Usable;
    for (const platform::AddressStateFact& fact : *states) {
        // Both must match, since the same address can be present on two adapters.
        if (fact.interfaceIndex == interfaceIndex && fact.address == address) return fact.state;
    }
    return AddressState::Usable;
}

}  // namespace

std::optional<AdapterList> SystemAdapterSource::List() const
{
    AdapterList adapters;
    // Asked once before the loop, so every adapter is judged by the same answer.
    const auto dhcp = platform::DhcpAdapterIndexes();
    const auto states = platform::AddressStates();
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        if (iface.flags().testFlag(QNetworkInterface::IsLoopBack)) continue;
        AdapterInfo a;
        a.description = iface.humanReadableName();
        a.name = iface.name();
        a.hardwareAddress = HardwareBytes(iface.hardwareAddress());
        a.isEthernet = iface.type() == QNetworkInterface::Ethernet;
        a.interfaceIndex = iface.index();
        a.isUp = iface.flags().testFlag(QNetworkInterface::IsUp);
        a.canBroadcast = iface.flags().testFlag(QNetworkInterface::CanBroadcast);
        // Running: up with a carrier (Linux's IFF_RUNNING, Windows' operational
        // status), from the list already in hand: asking per adapter would
        // list every adapter again for each one.
        a.hasLink = iface.flags().testFlag(QNetworkInterface::IsRunning);
        a.masterIndex = platform::AdapterMasterIndex(a.name);
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol) continue;
            // What the system says where it does; else: a lease has an end, a
            // static address lives forever.
            const bool leased = dhcp ? std::find(dhcp->begin(), dhcp->end(), a.interfaceIndex) != dhcp->end()
                                     : !entry.isPermanent();
            const AddressValue address = entry.ip().toIPv4Address();
            a.addresses.push_back(
                {address, entry.netmask().toIPv4Address(), leased, StateOf(states, a.interfaceIndex, address)});
        }
        // The first IPv4 address also stands for the adapter as a whole; without one, these three
        // fields keep their initial values.
        if (!a.addresses.empty()) {
            a.address = a.addresses.front().address;
            a.mask = a.addresses.front().mask;
            a.dhcpEnabled = a.addresses.front().dhcp;
        }
        adapters.push_back(std::move(a));
    }
    return adapters;
}

// An empty list becomes nullopt, so callers have one case for "no adapters known" instead of two.
std::optional<AdapterList> GetAdapterList(const AdapterSource& source)
{
    auto list = source.List();
    if (!list || list->empty()) return std::nullopt;
    return list;
}

std::variant<MacAddress, NetworkFailure> FindLocalMac(const std::optional<AdapterList>& adapters)
{
    if (!adapters || adapters->empty()) return NetworkFailure::AdapterListUnavailable;
    for (const AdapterInfo& a : *adapters) {
        // The first match in list order wins; being up or having an address plays no part. The
        // length test also keeps the copy below within the six bytes of mac.
        if (!a.isEthernet || a.hardwareAddress.size() != 6) continue;
        MacAddress mac{};
        std::copy(a.hardwareAddress.begin(), a.hardwareAddress.end(), mac.begin());
        return mac;
    }
    return NetworkFailure::NoEthernetAdapter;
}

namespace {

bool InAnySubnetOf(const AdapterInfo& adapter, AddressValue device)
{
    return std::any_of(adapter.addresses.begin(), adapter.addresses.end(),
                       [&](const AdapterAddress& a) { return InSubnetRange(device, a.address, a.mask); });
}

const AdapterInfo* FindByIndex(const AdapterList& adapters, int interfaceIndex)
{
    const auto found = std::find_if(adapters.begin(), adapters.end(),
                                    [&](const AdapterInfo& a) { return a.interfaceIndex == interfaceIndex; });
    return found == adapters.end() ? nullptr : &*found;
}

// The system name is tried over the whole list before any description, so an adapter named "eth1"
// wins over an earlier one that is merely described that way.
const AdapterInfo* FindByName(const AdapterList& adapters, const QString& name)
{
    auto found = std::find_if(adapters.begin(), adapters.end(), [&](const AdapterInfo& a) { return a.name == name; });
    if (found == adapters.end()) {
        found = std::find_if(adapters.begin(), adapters.end(),
                             [&](const AdapterInfo& a) { return a.description == name; });
    }
    return found == adapters.end() ? nullptr : &*found;
}

bool Holds(const std::vector<int>& indexes, int index)
{
    return std::find(indexes.begin(), indexes.end(), index) != indexes.end();
}

// Keeps an index from being listed twice, as when two chosen ports share one bridge.
void AddOnce(std::vector<int>& indexes, int index)
{
    if (!Holds(indexes, index)) indexes.push_back(index);
}

}  // namespace

bool IsInLocalSubnet(const std::optional<AdapterList>& adapters, AddressValue device, int arrivalInterface)
{
    if (!adapters) return false;
    // Only the adapter the answer came through reaches the device without a
    // router; a subnet on another adapter would send the page that way.
    if (const AdapterInfo* arrival = arrivalInterface != 0 ? FindByIndex(*adapters, arrivalInterface) : nullptr) {
        return InAnySubnetOf(*arrival, device);
    }
    return std::any_of(adapters->begin(), adapters->end(),
                       [&](const AdapterInfo& a) { return InAnySubnetOf(a, device); });
}

BroadcastSource ThisSystemsBroadcastSource()
{
    return platform::BroadcastNeedsOwnAddress() ? BroadcastSource::OwnAddress : BroadcastSource::AnyAddress;
}

// Returns 0 when there is no usable address, which is why an address of 0 is skipped rather than
// returned as a find.
AddressValue SendingAddress(const AdapterInfo& adapter)
{
    for (const AdapterAddress& a : adapter.addresses) {
        if (a.state == AddressState::Usable && a.address != 0) return a.address;
    }
    return 0;
}

// The order decides which reason is reported: an adapter that is down and has no address counts as
// Down. The source matters only for an adapter without a usable address. If another adapter that
// is up has one, AnyAddress lets this one be used, while OwnAddress gives NoAddress or
// AddressInConflict.
std::optional<UnusedReason> WhyUnused(const AdapterList& adapters, const AdapterInfo& adapter, BroadcastSource source)
{
    if (!adapter.isUp) return UnusedReason::Down;
    if (!adapter.canBroadcast) return UnusedReason::CannotBroadcast;
    if (SendingAddress(adapter) != 0) return std::nullopt;
    // Without an address of its own, the system may still send from another
    // adapter's, and the devices answer by broadcast.
    if (source == BroadcastSource::AnyAddress &&
        std::any_of(adapters.begin(), adapters.end(),
                    [](const AdapterInfo& a) { return a.isUp && SendingAddress(a) != 0; })) {
        return std::nullopt;
    }
    // Reached only without a usable address, so a duplicate beside a good address does no harm.
    const bool conflict = std::any_of(adapter.addresses.begin(), adapter.addresses.end(),
                                      [](const AdapterAddress& a) { return a.state == AddressState::Duplicate; });
    return conflict ? UnusedReason::AddressInConflict : UnusedReason::NoAddress;
}

bool CarriesBroadcasts(const AdapterList& adapters, const AdapterInfo& adapter)
{
    return !WhyUnused(adapters, adapter).has_value();
}

QString ChoiceName(const AdapterInfo& adapter)
{
    return adapter.name.isEmpty() ? adapter.description : adapter.name;
}

bool ResolvedChoice::Admits(int interfaceIndex) const
{
    return everyAdapter || Holds(admitted, interfaceIndex);
}

// Narrower than Admits: a bridge or bond let in on account of its port is listened to but not sent
// through.
bool ResolvedChoice::SendsThrough(int interfaceIndex) const
{
    return everyAdapter || Holds(sendThrough, interfaceIndex);
}

// Turns saved names into the interface indexes of the present list. Names that fail are collected
// instead of stopping the work. For a port with index 3 and master 7, sendThrough gets 3 and
// admitted gets 3 and 7.
ResolvedChoice ResolveChoice(const std::optional<AdapterList>& adapters, const AdapterChoice& choice)
{
    ResolvedChoice resolved;
    if (choice.everyAdapter()) return resolved;
    // Stays false even if every name fails; both lists are then empty and nothing is admitted,
    // rather than everything.
    resolved.everyAdapter = false;
    for (const QString& name : choice.names) {
        const AdapterInfo* found = adapters ? FindByName(*adapters, name) : nullptr;
        const std::optional<UnusedReason> unused = found ? WhyUnused(*adapters, *found) : std::nullopt;
        if (found == nullptr || unused) {
            // Holds both the names not found and those found but unusable; only the latter also
            // get a reason in unusable. Without an adapter list every name lands here.
            resolved.missing << name;
            if (unused) resolved.unusable.insert(name, *unused);
            continue;
        }
        AddOnce(resolved.sendThrough, found->interfaceIndex);
        AddOnce(resolved.admitted, found->interfaceIndex);
        // A port's traffic is the master's to the system: answers to what
        // left through the port arrive marked with the bridge or bond.
        if (found->masterIndex != 0) AddOnce(resolved.admitted, found->masterIndex);
    }
    return resolved;
}

ResolvedChoice ResolvedIndexes(std::vector<int> interfaceIndices)
{
    ResolvedChoice resolved;
    resolved.everyAdapter = false;
    // Copied before the move in the next statement empties the parameter.
    resolved.admitted = interfaceIndices;
    resolved.sendThrough = std::move(interfaceIndices);
    return resolved;
}

// Unlike ResolveChoice, stops at the first bad name and returns it with the cause, so a choice is
// either complete or refused.
std::variant<AdapterChoice, AdapterChoiceError> ChooseAdapters(const AdapterList& adapters, const QStringList& names)
{
    AdapterChoice choice;
    for (const QString& name : names) {
        const AdapterInfo* found = FindByName(adapters, name);
        if (found == nullptr) return AdapterChoiceError{AdapterChoiceError::Kind::Unknown, name};
        if (const auto reason = WhyUnused(adapters, *found)) {
            return AdapterChoiceError{AdapterChoiceError::Kind::Unused, name, *reason};
        }
        // Stores the adapter's ChoiceName, not the text given, so naming one adapter by its name
        // and again by its description adds it once.
        if (!choice.names.contains(ChoiceName(*found))) choice.names << ChoiceName(*found);
    }
    return choice;
}

// Offers adapters by the same test that ChooseAdapters applies.
QStringList ChoosableAdapterNames(const AdapterList& adapters)
{
    QStringList names;
    for (const AdapterInfo& a : adapters) {
        if (CarriesBroadcasts(adapters, a)) names << ChoiceName(a);
    }
    return names;
}

}  // namespace vantor
