// SPDX-License-Identifier: Apache-2.0
#include "adapters.h"

#include <QNetworkInterface>

#include <algorithm>

#include "net/platform.h"
#include "protocol/address_rules.h"

namespace vantor {
namespace {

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
        if (fact.interfaceIndex == interfaceIndex && fact.address == address) return fact.state;
    }
    return AddressState::Usable;
}

}  // namespace

std::optional<AdapterList> SystemAdapterSource::List() const
{
    AdapterList adapters;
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
        if (!a.addresses.empty()) {
            a.address = a.addresses.front().address;
            a.mask = a.addresses.front().mask;
            a.dhcpEnabled = a.addresses.front().dhcp;
        }
        adapters.push_back(std::move(a));
    }
    return adapters;
}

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
        if (!a.isEthernet || a.hardwareAddress.size() != 6) continue;
        MacAddress mac{};
        std::copy(a.hardwareAddress.begin(), a.hardwareAddress.end(), mac.begin());
        return mac;
    }
    return NetworkFailure::NoEthernetAdapter;
}

bool IsInLocalSubnet(const std::optional<AdapterList>& adapters, AddressValue device)
{
    if (!adapters) return false;
    for (const AdapterInfo& a : *adapters) {
        if (InSubnetRange(device, a.address, a.mask)) return true;
    }
    return false;
}

BroadcastSource ThisSystemsBroadcastSource()
{
    return platform::BroadcastNeedsOwnAddress() ? BroadcastSource::OwnAddress : BroadcastSource::AnyAddress;
}

AddressValue SendingAddress(const AdapterInfo& adapter)
{
    for (const AdapterAddress& a : adapter.addresses) {
        if (a.state == AddressState::Usable && a.address != 0) return a.address;
    }
    return 0;
}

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
    const bool conflict = std::any_of(adapter.addresses.begin(), adapter.addresses.end(),
                                      [](const AdapterAddress& a) { return a.state == AddressState::Duplicate; });
    return conflict ? UnusedReason::AddressInConflict : UnusedReason::NoAddress;
}

bool CarriesBroadcasts(const AdapterList& adapters, const AdapterInfo& adapter)
{
    return !WhyUnused(adapters, adapter).has_value();
}

bool AdapterChoice::Admits(int interfaceIndex) const
{
    if (everyAdapter()) return true;
    return std::find(interfaceIndices.begin(), interfaceIndices.end(), interfaceIndex) != interfaceIndices.end();
}

std::variant<AdapterChoice, AdapterChoiceError> ChooseAdapters(const AdapterList& adapters, const QStringList& names)
{
    AdapterChoice choice;
    for (const QString& name : names) {
        // The system's name first: a description may repeat, a name may not.
        auto found =
            std::find_if(adapters.begin(), adapters.end(), [&](const AdapterInfo& a) { return a.name == name; });
        if (found == adapters.end()) {
            found = std::find_if(adapters.begin(), adapters.end(),
                                 [&](const AdapterInfo& a) { return a.description == name; });
        }
        if (found == adapters.end()) return AdapterChoiceError{AdapterChoiceError::Kind::Unknown, name};
        if (const auto reason = WhyUnused(adapters, *found)) {
            return AdapterChoiceError{AdapterChoiceError::Kind::Unused, name, *reason};
        }
        auto& chosen = choice.interfaceIndices;
        if (std::find(chosen.begin(), chosen.end(), found->interfaceIndex) == chosen.end()) {
            chosen.push_back(found->interfaceIndex);
        }
    }
    return choice;
}

QStringList ChoosableAdapterNames(const AdapterList& adapters)
{
    QStringList names;
    for (const AdapterInfo& a : adapters) {
        if (CarriesBroadcasts(adapters, a)) names << (a.name.isEmpty() ? a.description : a.name);
    }
    return names;
}

}  // namespace vantor
