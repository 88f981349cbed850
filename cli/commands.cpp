// SPDX-License-Identifier: Apache-2.0
#include "commands.h"

#include "cli/command_run.h"
#include "cli/exit_codes.h"
#include "cli/output_file.h"
#include "cli/output_stream.h"

namespace vantor::cli {
int RunCommand(const Command& command, Environment& env)
{
    return RunFunctionOf(command)(command, env);
}

namespace {

int RunToFile(const Command& command, const QString& path, Environment& env)
{
    OutputFile file;
    if (const auto failure = file.Open(path, PrintsLinesAsTheyCome(command) ? OutputFile::Mode::Append : OutputFile::Mode::Whole)) {
        Say(env, *failure);
        return exit_code::OutputFailed;
    }
    Environment toFile{file.stream(), env.err, env.in, env.prompt, env.makeRuntime};
    const int code = RunCommand(command, toFile);
    if (const auto failure = file.Finish()) {
        Say(env, *failure);
        return exit_code::OutputFailed;
    }
    return code;
}

int RunParsed(const QStringList& arguments, Environment& env)
{
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    if (const auto* show = std::get_if<ShowText>(&parsed)) {
        Print(env.out, show->text);
        return exit_code::Success;
    }
    if (const auto* error = std::get_if<UsageError>(&parsed)) {
        Say(env, error->text);
        if (error->helpHint) {
            const QString help = error->helpHint->isEmpty() ? QStringLiteral("%1 --help").arg(QLatin1String(ProgramName))
                                                           : QStringLiteral("%1 %2 --help").arg(QLatin1String(ProgramName),
                                                                                                *error->helpHint);
            Print(env.err, QStringLiteral("Try '%1'.\n").arg(help));
        }
        return exit_code::Usage;
    }
    const Command& command = std::get<Command>(parsed);
    const QString output = std::visit([](const auto& c) { return c.output; }, command);
    return output.isEmpty() ? RunCommand(command, env) : RunToFile(command, output, env);
}

}  // namespace

int RunCli(const QStringList& arguments, Environment& env)
{
    const int code = RunParsed(arguments, env);
    if (const auto failure = WriteFailure(env.out)) {
        // A reader that went away (| head -1) wanted no more: nothing to say.
        if (!failure->isEmpty()) Say(env, *failure);
        return exit_code::OutputFailed;
    }
    return code;
}

}  // namespace vantor::cli
