// SPDX-License-Identifier: Apache-2.0
// vantor-cli adapters: the PC's adapters as a scan sees them, so a person
// knows what to name with --interface. Sends nothing.
#pragma once

#include <QString>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "net/adapters.h"
#include "net/broadcast_sender.h"

namespace vantor::cli {

// Why an adapter is not used, as `adapters` and --interface say it.
QString UnusedWords(UnusedReason reason);

// "adapter NAME could not send: WHY", the name escaped as a device's texts.
QString SendFaultLine(const AdapterSendFault& fault);

// Whole lines, the last one ended.
QString FormatAdapters(const AdapterList& adapters, Format format);

int RunAdapters(const AdaptersCommand& command, Environment& env);

}  // namespace vantor::cli
