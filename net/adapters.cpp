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
        a.hardwareAddress = HardwareBytes(iface.hardwareAddress());
        a.isEthernet = iface.type() == QNetworkInterface::Ethernet;
        a.interfaceIndex = iface.index();
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol) continue;
            a.address = entry.ip().toIPv4Address();
            a.mask = entry.netmask().toIPv4Address();
            // What the system says where it does; else: a lease has an end, a
            // static address lives forever.
            a.dhcpEnabled = dhcp ? std::find(dhcp->begin(), dhcp->end(), a.interfaceIndex) != dhcp->end()
                                 : !entry.isPermanent();
            break;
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

}  // namespace vantor
