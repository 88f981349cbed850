// SPDX-License-Identifier: Apache-2.0
#include "ping_command.h"

#include "cli/command_run.h"
#include "cli/exit_codes.h"
#include "cli/output_format.h"
#include "protocol/reply_format.h"
#include "protocol/requests.h"
#include "report/device_text.h"

namespace vantor::cli {

// Has AskDevice put a ping request to the device and prints the reply in the format asked for; an
// exit code from AskDevice instead of an answer ends the command at once.
int RunPing(const PingCommand& c, Environment& env)
{
    Run run(env);
    const auto asked = AskDevice(run, env, {c.mac, c.interfaces, c.scanWait, c.wait, ReplyKind::Ping, "ping test"},
                                 [&](const MacAddress& pc) {
                                     return BuildPingRequest(pc, c.mac, c.target, c.count, c.size);
                                 });
    if (const int* code = std::get_if<int>(&asked)) return *code;
    const auto* ping = std::get_if<PingReplyResult>(&std::get<SlotAnswer>(asked));
    if (!ping) return exit_code::NoAnswer;  // the slot takes only a ping answer here
    const PingOutcome outcome{MacText(c.mac), AddressText(c.target), c.count, c.size, DeviceText(PingStatusText(*ping))};
    Print(env.out, FormatPing(outcome, c.format));
    // A reply is enough for success: how the ping itself went is told in the printed text, not by
    // the exit code.
    return exit_code::Success;
}

}  // namespace vantor::cli
