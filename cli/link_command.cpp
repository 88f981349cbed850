// SPDX-License-Identifier: Apache-2.0
#include "link_command.h"

#include "cli/command_run.h"
#include "cli/exit_codes.h"
#include "cli/output_format.h"
#include "cli/output_stream.h"
#include "protocol/reply_format.h"
#include "protocol/requests.h"
#include "report/device_text.h"

namespace vantor::cli {

// Asks one device for a link test through AskDevice, which gives back either an exit code to
// return at once or the answer, then prints that answer as a LinkOutcome in the chosen format.
int RunLink(const LinkCommand& c, Environment& env)
{
    Run run(env);
    const auto asked =
        AskDevice(run, env, {c.mac, c.interfaces, c.scanWait, c.wait, ReplyKind::LinkTest, "link test"},
                  [&](const MacAddress& pc) { return BuildLinkTestRequest(pc, c.mac); });
    if (const int* code = std::get_if<int>(&asked)) return *code;
    const auto* result = std::get_if<LinkReplyResult>(&std::get<SlotAnswer>(asked));
    if (!result) return exit_code::NoAnswer;  // the slot takes only a link-test answer here
    LinkOutcome link;
    link.mac = MacText(c.mac);
    link.status = DeviceText(LinkStatusText(*result));
    link.ready = result->ready;
    link.report = Lines(DeviceText(LinkReport(*result))).join(QLatin1Char('\n'));
    Print(env.out, FormatLink(link, c.format));
    // The exit code tells that the device answered, not that its link is ready: that is in the
    // printed result.
    return exit_code::Success;
}

}  // namespace vantor::cli
