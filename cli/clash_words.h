// SPDX-License-Identifier: Apache-2.0
// The CLI's words for devices sharing a MAC and for an address already held.
// Device and adapter names go through report::Printable, as a listing's do.
#pragma once

#include <QString>
#include <vector>

#include "net/adapters.h"
#include "protocol/address_holders.h"
#include "protocol/mac_clash.h"
#include "protocol/reply_decoder.h"

namespace vantor::cli {

// "2 devices answer as 02:00:5E:10:00:03: Dock A at 198.51.100.11 (serial
// QX-1), Dock B at 198.51.100.12 (serial QX-2)"
QString ClashLine(const MacAddress& mac, const std::vector<Answerer>& answerers);

// "198.51.100.10 is this PC's address on eth0", or "Dock C
// 02:00:5E:10:00:03 answers at 198.51.100.11"
QString HolderLine(const AddressHolder& holder);

// The PC's addresses, then every device that answered the scan, each
// answerer of a shared MAC on its own.
AddressBook BookOf(const std::optional<AdapterList>& adapters, const std::vector<ScanDevice>& devices,
                   const MacClashes& clashes);

}  // namespace vantor::cli
