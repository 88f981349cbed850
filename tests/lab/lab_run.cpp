// SPDX-License-Identifier: Apache-2.0
#include "lab/lab_run.h"

#include <QProcess>

namespace vantor::lab {

// Gives the program its whole input, waits, and returns either an exit code or a failure text;
// whatever it printed is returned too, once it has started.
RunResult RunToEnd(const QString& program, const QStringList& arguments, const QByteArray& input, int timeoutMs)
{
    QProcess process;
    process.start(program, arguments);
    RunResult r;
    if (!process.waitForStarted(10000)) {
        r.failure = QStringLiteral("%1 did not start: %2").arg(program, process.errorString());
        return r;
    }
    process.write(input);
    // A program that reads its input to the end would otherwise wait for more until the time is
    // up.
    process.closeWriteChannel();
    if (!process.waitForFinished(timeoutMs)) {
        r.failure = QStringLiteral("%1 did not end within %2 ms").arg(program).arg(timeoutMs);
        process.kill();
        // Lets the killed process go before its output is read below.
        process.waitForFinished(5000);
    } else if (process.exitStatus() != QProcess::NormalExit) {
        r.failure = QStringLiteral("%1 crashed").arg(program);
    } else {
        r.code = process.exitCode();
    }
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

}  // namespace vantor::lab
