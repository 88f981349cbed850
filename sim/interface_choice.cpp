// SPDX-License-Identifier: Apache-2.0
#include "interface_choice.h"

#include <QNetworkInterface>
#include <QStringList>

namespace vantor::sim {
namespace {

// Chooses an interface from a list of plain InterfaceInfo values, which SystemInterfaces fills
// from Qt, so ChooseInterface itself asks the system nothing. A wanted name is matched exactly and
// settles the matter; without one, the order of the list decides. Failures come back as text.
QString Listing(const QList<InterfaceInfo>& interfaces)
{
    QStringList names;
    for (const auto& i : interfaces) names << i.name + (i.up ? "" : " (down)");
    return names.isEmpty() ? QString("none") : names.join(", ");
}

}  // namespace

std::variant<InterfaceInfo, QString> ChooseInterface(const QList<InterfaceInfo>& interfaces, const QString& wanted)
{
    if (!wanted.isEmpty()) {
        for (const auto& i : interfaces) {
            if (i.name != wanted) continue;
            // The search ends here rather than falling through to another interface the user did
            // not ask for.
            if (!i.up) return QString("interface %1 is down").arg(wanted);
            return i;
        }
        return QString("there is no interface %1 here (interfaces: %2)").arg(wanted, Listing(interfaces));
    }
    for (const auto& i : interfaces) {
        if (i.up && i.broadcast && !i.loopback) return i;
    }
    return QString("no interface here is up and can broadcast (interfaces: %1); name one with --interface")
        .arg(Listing(interfaces));
}

QList<InterfaceInfo> SystemInterfaces()
{
    QList<InterfaceInfo> list;
    for (const QNetworkInterface& n : QNetworkInterface::allInterfaces()) {
        const auto flags = n.flags();
        // Positional, in the field order of InterfaceInfo: swapping two of the flags would still
        // compile.
        list.append({n.name(), n.index(), flags.testFlag(QNetworkInterface::IsUp),
                     flags.testFlag(QNetworkInterface::CanBroadcast), flags.testFlag(QNetworkInterface::IsLoopBack)});
    }
    return list;
}

}  // namespace vantor::sim
