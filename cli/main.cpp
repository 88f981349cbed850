// SPDX-License-Identifier: Apache-2.0
// vantor-cli: every device operation from a terminal or a script. The
// commands live in vantor_cli_core; this only hands them the real streams,
// terminal and network.
#include <QCoreApplication>
#include <QNetworkProxy>
#include <iostream>

#include "cli/commands.h"
#include "cli/output_stream.h"
#include "net/running_mark.h"

int main(int argc, char** argv)
{
    // Before anything opens a descriptor that could take a missing one's number.
    vantor::cli::HoldClosedStandardDescriptors();
    const vantor::RunningMark running;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vantor-cli"));
    // Datagrams never go through a proxy; asking the system for one only
    // starts a lookup thread.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    vantor::cli::DescriptorBuffer outBuffer(1);
    vantor::cli::DescriptorBuffer errBuffer(2);
    std::ostream out(&outBuffer);
    std::ostream err(&errBuffer);
    vantor::cli::TerminalPrompt prompt;
    vantor::cli::Environment env{out, err, std::cin, prompt, [] { return std::make_unique<vantor::NetworkRuntime>(); }};
    return vantor::cli::RunCli(QCoreApplication::arguments(), env);
}
