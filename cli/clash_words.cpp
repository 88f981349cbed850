// SPDX-License-Identifier: Apache-2.0
#include "cli/clash_words.h"

#include <QStringList>

#include "net/address_book.h"
#include "report/device_text.h"
#include "report/text_escape.h"

namespace vantor::cli {
namespace {

// Words the messages about devices sharing a MAC and about held addresses, and collects the known
// addresses in an AddressBook. ClashLine and HolderLine use Named to put an escaped device name
// before the facts; BookOf draws on the PC's adapters and the scan's answers.
QString Named(const std::string& name, const QString& then)
{
    const QString shown = report::Printable(DeviceText(name));
    // A device without a name gives the facts alone, with no leading space.
    return shown.isEmpty() ? then : shown + QLatin1Char(' ') + then;
}

}  // namespace

QString ClashLine(const MacAddress& mac, const std::vector<Answerer>& answerers)
{
    QStringList each;
    for (const Answerer& a : answerers) {
        each << Named(a.name, QStringLiteral("at %1 (serial %2)")
                                  .arg(AddressText(a.address), report::Printable(DeviceText(a.serial))));
    }
    // Filling the three places in one call keeps a "%2" in a device's text from being replaced.
    return QStringLiteral("%1 devices answer as %2: %3")
        .arg(QString::number(answerers.size()), MacText(mac), each.join(QStringLiteral(", ")));
}

QString HolderLine(const AddressHolder& holder)
{
    if (holder.kind == AddressHolder::Kind::ThisPc) {
        return QStringLiteral("%1 is this PC's address on %2")
            .arg(AddressText(holder.address), report::Printable(QString::fromStdString(holder.adapter)));
    }
    return Named(holder.name, QStringLiteral("%1 answers at %2").arg(MacText(holder.mac), AddressText(holder.address)));
}

AddressBook BookOf(const std::optional<AdapterList>& adapters, const std::vector<ScanDevice>& devices,
                   const MacClashes& clashes)
{
    AddressBook book;
    if (adapters) AddPcAddresses(book, *adapters);
    for (const ScanDevice& d : devices) {
        const auto& all = clashes.AnswerersOf(d.mac);
        // No answerers means no clash; otherwise the loop enters them in the device's place.
        if (all.empty()) book.AddDevice(d.mac, d.address, d.name);
        for (const Answerer& a : all) book.AddDevice(a.mac, a.address, a.name);
    }
    return book;
}

}  // namespace vantor::cli
