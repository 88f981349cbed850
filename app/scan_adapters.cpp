// SPDX-License-Identifier: Apache-2.0
#include "app/scan_adapters.h"

#include <QSettings>

#include "app/application.h"
#include "net/device_text.h"

namespace vantor {
namespace {

const QString ScanAdaptersKey = QStringLiteral("scan/adapters");

QString NameOf(const AdapterInfo& a)
{
    return a.name.isEmpty() ? a.description : a.name;
}

}  // namespace

std::vector<ScanAdapters::Offer> ScanAdapters::Offers(const std::optional<AdapterList>& adapters)
{
    std::vector<Offer> offers;
    if (!adapters) return offers;
    for (const AdapterInfo& a : *adapters) {
        if (!CarriesBroadcasts(*adapters, a)) continue;
        QString text = NameOf(a);
        // Where the system's name says little ("Ethernet 2"), the description
        // and the address tell the adapters apart.
        if (!a.description.isEmpty() && a.description != text) text += QStringLiteral(" (%1)").arg(a.description);
        if (a.address != 0) text += QStringLiteral(" \u2013 ") + AddressText(a.address);
        offers.push_back({NameOf(a), text, a.interfaceIndex});
    }
    return offers;
}

AdapterChoice ScanAdapters::Remembered(const std::optional<AdapterList>& adapters)
{
    if (!adapters) return {};
    QStringList present;
    const QStringList choosable = ChoosableAdapterNames(*adapters);
    for (const QString& name : SavedNames()) {
        if (choosable.contains(name)) present << name;
    }
    const auto choice = ChooseAdapters(*adapters, present);
    if (const auto* chosen = std::get_if<AdapterChoice>(&choice)) return *chosen;
    return {};
}

QStringList ScanAdapters::NamesOf(const std::optional<AdapterList>& adapters, const AdapterChoice& choice)
{
    QStringList names;
    if (!adapters || choice.everyAdapter()) return names;
    for (const int index : choice.interfaceIndices) {
        for (const AdapterInfo& a : *adapters) {
            if (a.interfaceIndex == index) {
                names << NameOf(a);
                break;
            }
        }
    }
    return names;
}

QStringList ScanAdapters::SavedNames()
{
    return Application::UserSettings()->value(ScanAdaptersKey).toStringList();
}

void ScanAdapters::SaveNames(const QStringList& names)
{
    const auto settings = Application::UserSettings();
    if (names.isEmpty()) {
        settings->remove(ScanAdaptersKey);
    } else {
        settings->setValue(ScanAdaptersKey, names);
    }
    settings->sync();
}

}  // namespace vantor
