// SPDX-License-Identifier: Apache-2.0
#include "version_command.h"

#include "cli/command_run.h"
#include "cli/exit_codes.h"
#include "cli/output_format.h"
#include "report/device_text.h"

namespace vantor::cli {

// Finds one device by its MAC through FindOrSay and prints its version listing. Without a device
// it returns NotFound and writes nothing to env.out itself.
int RunVersion(const VersionCommand& c, Environment& env)
{
    Run run(env);
    if (auto code = run.Open(env, c.interfaces)) return *code;
    const auto device = FindOrSay(run, c.mac, c.wait, "--timeout", env);
    if (!device) return exit_code::NotFound;
    Print(env.out, FormatVersion(ListingOf(*device), c.format));
    return exit_code::Success;
}

}  // namespace vantor::cli
