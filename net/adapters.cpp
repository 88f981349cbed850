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

}  // namespace

std::optional<AdapterList> SystemAdapterSource::List() const
{
    AdapterList adapters;
    const auto dhcp = platform::DhcpAdapterIndexes();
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
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol) continue;
            // What the system says where it does; else: a lease has an end, a
            // static address lives forever.
            const bool leased = dhcp ? std::find(dhcp->begin(), dhcp->end(), a.interfaceIndex) != dhcp->end()
                                     : !entry.isPermanent();
            a.addresses.push_back({entry.ip().toIPv4Address(), entry.netmask().toIPv4Address(), leased});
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

bool CarriesBroadcasts(const AdapterInfo& adapter)
{
    return adapter.isUp && adapter.canBroadcast;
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
        if (!CarriesBroadcasts(*found)) return AdapterChoiceError{AdapterChoiceError::Kind::CannotBroadcast, name};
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
        if (CarriesBroadcasts(a)) names << (a.name.isEmpty() ? a.description : a.name);
    }
    return names;
}

}  // namespace vantor
