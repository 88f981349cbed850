// SPDX-License-Identifier: Apache-2.0
// vantor-cli's commands, run against whatever streams, prompt and network a
// caller hands in: the program gives the real ones, tests their own.
#pragma once

#include <QStringList>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>

#include "cli/command_line.h"
#include "cli/password_input.h"
#include "net/network_runtime.h"

namespace vantor::cli {

struct Environment {
    std::ostream& out;  // data
    std::ostream& err;  // messages
    std::istream& in;   // the password with --password-stdin
    PasswordPrompt& prompt;
    std::function<std::unique_ptr<NetworkRuntime>()> makeRuntime;
};

// Parses `arguments` (program name first), runs the command and returns the
// exit code. Needs a QCoreApplication.
int RunCli(const QStringList& arguments, Environment& env);
int RunCommand(const Command& command, Environment& env);

}  // namespace vantor::cli
