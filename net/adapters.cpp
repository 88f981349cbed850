#include "adapters.h"

#include <QNetworkInterface>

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

std::optional<std::vector<AdapterInfo>> SystemAdapterSource::List() const
{
    std::vector<AdapterInfo> adapters;
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        if (iface.flags().testFlag(QNetworkInterface::IsLoopBack)) continue;
        AdapterInfo a;
        a.description = iface.humanReadableName();
        a.hardwareAddress = HardwareBytes(iface.hardwareAddress());
        a.isEthernet = iface.type() == QNetworkInterface::Ethernet;
        a.interfaceIndex = iface.index();
        for (const QNetworkAddressEntry& entry : iface.addressEntries()) {
            if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol) continue;
            a.ipAddress = entry.ip().toString();
            a.ipMask = entry.netmask().toString();
            // A lease has an end; a static address lives forever.
            a.dhcpEnabled = !entry.isPermanent();
            break;
        }
        adapters.push_back(std::move(a));
    }
    return adapters;
}

std::optional<std::vector<AdapterInfo>> GetAdapterList(const AdapterSource& source)
{
    auto list = source.List();
    if (!list || list->empty()) return std::nullopt;
    return list;
}

std::variant<MacAddress, LocalMacFailure> FindLocalMac(const AdapterSource& source)
{
    const auto list = GetAdapterList(source);
    if (!list) {
        return LocalMacFailure{
            UserMessage::WithAppName(QStringLiteral("get local net information fail!\ryou must up your interface!"))};
    }
    for (const AdapterInfo& a : *list) {
        if (!a.isEthernet || a.hardwareAddress.size() != 6) continue;
        MacAddress mac{};
        std::copy(a.hardwareAddress.begin(), a.hardwareAddress.end(), mac.begin());
        return mac;
    }
    return LocalMacFailure{UserMessage::WithAppName(QStringLiteral("You not have a ETHERNET network adapter"))};
}

SubnetAnswer IsInLocalSubnet(const AdapterSource& source, const QString& deviceAddressText)
{
    const auto device = ParseDottedQuad(deviceAddressText.toStdString());
    const auto list = GetAdapterList(source);
    if (!list) {
        return {false,
                UserMessage::WithAppName(QStringLiteral("Interface list is empty\ryou must up your interface"))};
    }
    if (!device) return {false, std::nullopt};
    for (const AdapterInfo& a : *list) {
        const auto address = ParseDottedQuad(a.ipAddress.toStdString());
        const auto mask = ParseDottedQuad(a.ipMask.toStdString());
        if (address && mask && InSubnetRange(*device, *address, *mask)) return {true, std::nullopt};
    }
    return {false, std::nullopt};
}

}  // namespace vantor
