// SPDX-License-Identifier: Apache-2.0
// A program run to its end, as a script would run it, and what it left.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vantor::lab {

struct RunResult {
    int code = -1;    // the exit code; -1 when it crashed or did not end
    QString out;      // standard output and error, as UTF-8
    QString err;
    QString failure;  // why it has no exit code: did not start, did not end in time, crashed
};

// Runs `program` with `input` on its standard input, which is then closed,
// and waits up to `timeoutMs` for it to end; one that has not is killed.
RunResult RunToEnd(const QString& program, const QStringList& arguments, const QByteArray& input = {},
              int timeoutMs = 120000);

}  // namespace vantor::lab
