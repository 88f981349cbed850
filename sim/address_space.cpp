// SPDX-License-Identifier: Apache-2.0
#include "address_space.h"

#include <QStringList>
#include <bit>

#include "protocol/address_rules.h"

namespace vantor::sim {

AddressValue PrefixMask(int prefix)
{
    // A shift by the type's full width is undefined, so no prefix is its own case.
    return prefix <= 0 ? 0 : ~AddressValue{0} << (32 - prefix);
}

std::optional<Network> ParseNetwork(const QString& text)
{
    const QStringList parts = text.split('/');
    if (parts.size() != 2) return std::nullopt;
    const auto address = ParseDottedQuad(parts[0].toStdString());
    bool ok = false;
    const int prefix = parts[1].toInt(&ok);
    if (!address || !ok || prefix < 0 || prefix > 30) return std::nullopt;
    Network n{*address, prefix};
    if ((n.address & ~n.mask()) != 0) return std::nullopt;
    return n;
}

QString FormatNetwork(const Network& network)
{
    return QString::fromStdString(FormatDottedQuad(network.address)) + '/' + QString::number(network.prefix);
}

std::optional<AddressRange> ParseAddressRange(const QString& text)
{
    const QStringList ends = text.split('-');
    if (ends.size() != 2) return std::nullopt;
    const auto first = ParseDottedQuad(ends[0].trimmed().toStdString());
    const auto last = ParseDottedQuad(ends[1].trimmed().toStdString());
    if (!first || !last || *first > *last) return std::nullopt;
    return AddressRange{*first, *last};
}

AddressRange DefaultDhcpPool(const Network& network)
{
    // Half the network's size, counted from its host part so that a /0,
    // whose size does not fit in an address, halves as well as the rest.
    return {network.address + ~network.mask() / 2 + 1, network.broadcast() - 1};
}

AddressValue DhcpMask(const AddressRange& pool, const Network& network)
{
    const auto inside = [&](AddressValue a) { return (a & network.mask()) == network.address; };
    return inside(pool.first) && inside(pool.last) ? network.mask() : CommonPrefixMask(pool.first, pool.last);
}

AddressValue CommonPrefixMask(AddressValue a, AddressValue b)
{
    return PrefixMask(std::countl_zero(a ^ b));
}

}  // namespace vantor::sim
