// SPDX-License-Identifier: Apache-2.0
#include "link_command.h"

#include "cli/command_run.h"
#include "cli/exit_codes.h"
#include "cli/output_format.h"
#include "cli/output_stream.h"
#include "net/device_text.h"
#include "protocol/reply_format.h"
#include "protocol/requests.h"

namespace vantor::cli {

int RunLink(const LinkCommand& c, Environment& env)
{
    Run run(env);
    if (auto code = run.Open(env, c.interfaces)) return *code;
    const auto device = FindOrSay(run, c.mac, c.scanWait, "--scan-timeout", env);
    if (!device) return exit_code::NotFound;
    const Bytes request = BuildLinkTestRequest(run.session().localMac(), c.mac);
    const std::uint64_t unreadable = run.unreadable();
    const auto answer = run.session().Ask(ReplyKind::LinkTest, *device, request, c.wait);
    SayClash(run, c.mac, "link test", env);
    if (!answer) {
        Say(env, NoAnswerLine(c.mac, "link test", c.wait, run.unreadable() - unreadable));
        return exit_code::NoAnswer;
    }
    const auto* result = std::get_if<LinkReplyResult>(&*answer);
    if (!result) return exit_code::NoAnswer;  // the slot takes only a link-test answer here
    LinkOutcome link;
    link.mac = MacText(c.mac);
    link.status = DeviceText(LinkStatusText(*result));
    link.ready = result->ready;
    link.report = Lines(DeviceText(LinkReport(*result))).join(QLatin1Char('\n'));
    Print(env.out, FormatLink(link, c.format));
    return exit_code::Success;
}

}  // namespace vantor::cli
