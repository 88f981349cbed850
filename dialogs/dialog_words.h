// SPDX-License-Identifier: Apache-2.0
// The tool dialogs' words in the user's language. The protocol layer words
// entry failures and test results in English for the CLI; the window says the
// same in its own words here, and its English stays exactly the CLI's. What a
// device sent is shown as it came, never translated.
#pragma once

#include <QString>

#include "protocol/entry_rules.h"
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

// Captions of the dialogs' boxes.
QString WarningCaption();
QString ErrorCaption();

}  // namespace vantor::dialogs
