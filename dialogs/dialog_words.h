// SPDX-License-Identifier: Apache-2.0
// The tool dialogs' words in the user's language. The protocol layer words
// entry failures and test results in English for the CLI; the window says the
// same in its own words here, and its English stays exactly the CLI's. What a
// device sent is shown as it came, never translated.
#pragma once

#include <QString>
#include <vector>

#include "protocol/entry_rules.h"
#include "protocol/mac_clash.h"
#include "protocol/reply_decoder.h"

namespace vantor::dialogs {

QString EntryErrorWords(EntryError error);

// "N packets received", or the device's own message.
QString PingStatusWords(const PingReplyResult& result);
// Whether the wireless connection is ready.
QString LinkStatusWords(const LinkReplyResult& result);

// What the status field shows while a test waits, and what a second start
// meanwhile is told.
QString PleaseWaitWords();
QString TestStillRunningWords();

// The devices that answer as one MAC, a line each: "2 devices answer as
// MAC:", then "Gate at 203.0.113.9 (serial number QX-7)". Their texts are
// shown as the report shows them, never acted on.
QString SameMacWords(const MacAddress& mac, const std::vector<Answerer>& answerers);

// Captions of the dialogs' boxes.
QString WarningCaption();
QString ErrorCaption();

}  // namespace vantor::dialogs
