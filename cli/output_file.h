// SPDX-License-Identifier: Apache-2.0
// The data written to a file named with --output rather than to standard
// output: UTF-8 on every system, whatever the shell would make of a
// redirection (PowerShell 5.1 writes UTF-16 through `>`).
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <ostream>

class QFileDevice;

namespace vantor::cli {

class OutputFile {
public:
    enum class Mode {
        Whole,   // written beside FILE and put in its place once complete
        Append,  // each line added to FILE and flushed as it comes (watch, jsonl)
    };

    OutputFile();
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Why FILE cannot be written to, or nothing when it is open.
    std::optional<QString> Open(const QString& path, Mode mode);
    std::ostream& stream() { return stream_; }
    // Puts the whole file in FILE's place when anything was written, and
    // leaves FILE as it was when nothing was (a command that printed no
    // result) or a write failed. Why the data did not reach FILE, or nothing
    // when it did.
    std::optional<QString> Finish();

private:
    class Buffer;
    QString path_;
    std::unique_ptr<QFileDevice> file_;
    std::unique_ptr<Buffer> buffer_;
    std::ostream stream_;
};

}  // namespace vantor::cli
