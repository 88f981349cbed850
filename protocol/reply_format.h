// SPDX-License-Identifier: Apache-2.0
// The texts a person reads of ping and link-test results: the window and the
// CLI both show exactly these.
#pragma once

#include <string>

#include "reply_decoder.h"

namespace vantor {

// "N packets received", or the device's own message.
std::string PingStatusText(const PingReplyResult& result);

// "wireless connection is ready" or "wireless connection fails".
std::string LinkStatusText(const LinkReplyResult& result);

// The interface report of a ready link, lines ended by "\r\n" as the device
// family prints them; empty when the link fails.
std::string LinkReport(const LinkReplyResult& result);

}  // namespace vantor
