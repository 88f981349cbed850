// SPDX-License-Identifier: Apache-2.0
#include "app/scan_adapters.h"

#include <QSettings>

#include "app/application.h"
#include "report/device_text.h"

namespace vantor {
namespace {

// Turns an adapter list into menu entries and, separately, keeps the chosen names in the user
// settings. An entry's name is what gets remembered; its text is for display only. Saving and
// reading share this one key, so changing it loses earlier choices.
const QString ScanAdaptersKey = QStringLiteral("scan/adapters");

}  // namespace

std::vector<ScanAdapters::Offer> ScanAdapters::Offers(const std::optional<AdapterList>& adapters)
{
    std::vector<Offer> offers;
    if (!adapters) return offers;
    for (const AdapterInfo& a : *adapters) {
        if (!CarriesBroadcasts(*adapters, a)) continue;
        QString text = ChoiceName(a);
        // Where the system's name says little ("Ethernet 2"), the description
        // and the address tell the adapters apart.
        if (!a.description.isEmpty() && a.description != text) text += QStringLiteral(" (%1)").arg(a.description);
        // Address 0 counts as no address, and the text then ends with the name or description.
        if (a.address != 0) text += QStringLiteral(" \u2013 ") + AddressText(a.address);
        offers.push_back({ChoiceName(a), text, a.interfaceIndex});
    }
    return offers;
}

AdapterChoice ScanAdapters::Remembered()
{
    return AdapterChoice{SavedNames()};
}

QStringList ScanAdapters::SavedNames()
{
    return Application::UserSettings()->value(ScanAdaptersKey).toStringList();
}

void ScanAdapters::SaveNames(const QStringList& names)
{
    const auto settings = Application::UserSettings();
    if (names.isEmpty()) {
        // With the key gone, SavedNames gets an invalid value and returns an empty list.
        settings->remove(ScanAdaptersKey);
    } else {
        settings->setValue(ScanAdaptersKey, names);
    }
    settings->sync();
}

}  // namespace vantor
