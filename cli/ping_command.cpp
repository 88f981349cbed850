// SPDX-License-Identifier: Apache-2.0
#include "ping_command.h"

#include "cli/command_run.h"
#include "cli/exit_codes.h"
#include "cli/output_format.h"
#include "net/device_text.h"
#include "protocol/reply_format.h"
#include "protocol/requests.h"

namespace vantor::cli {

int RunPing(const PingCommand& c, Environment& env)
{
    Run run(env);
    if (auto code = run.Open(env, c.interfaces)) return *code;
    const auto device = FindOrSay(run, c.mac, c.scanWait, "--scan-timeout", env);
    if (!device) return exit_code::NotFound;
    const Bytes request = BuildPingRequest(run.session().localMac(), c.mac, c.target, c.count, c.size);
    const std::uint64_t unreadable = run.unreadable();
    const auto answer = run.session().Ask(ReplyKind::Ping, *device, request, c.wait);
    // By now the other devices' answers to the search have come in too.
    SayClash(run, c.mac, "ping test", env);
    if (!answer) {
        Say(env, NoAnswerLine(c.mac, "ping test", c.wait, run.unreadable() - unreadable));
        return exit_code::NoAnswer;
    }
    const auto* ping = std::get_if<PingReplyResult>(&*answer);
    if (!ping) return exit_code::NoAnswer;  // the slot takes only a ping answer here
    const PingOutcome outcome{MacText(c.mac), AddressText(c.target), c.count, c.size, DeviceText(PingStatusText(*ping))};
    Print(env.out, FormatPing(outcome, c.format));
    return exit_code::Success;
}

}  // namespace vantor::cli
