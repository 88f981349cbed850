// SPDX-License-Identifier: Apache-2.0
#include "cli/output_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <streambuf>

namespace vantor::cli {

// Hands every write to the file at once, so an appended line is on disk the
// moment it is printed, and keeps the first failure.
class OutputFile::Buffer final : public std::streambuf {
public:
    explicit Buffer(QFileDevice& file, bool flushEach) : file_(file), flushEach_(flushEach) {}
    bool failed() const { return failed_; }
    bool written() const { return written_; }

protected:
    std::streamsize xsputn(const char* data, std::streamsize size) override
    {
        // The first failure sticks: later writes take nothing, so the file never goes on after a
        // gap.
        if (failed_) return 0;
        if (file_.write(data, size) != size || (flushEach_ && !file_.flush())) {
            failed_ = true;
            return 0;
        }
        // Stays true once any byte was taken. An empty write does not count, and Finish uses this
        // to tell whether there is a result to put in place.
        written_ = written_ || size > 0;
        return size;
    }
    int_type overflow(int_type c) override
    {
        // eof means there is no character to store, which counts as success, so a value other than
        // eof goes back.
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char ch = traits_type::to_char_type(c);
        return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
    }

private:
    QFileDevice& file_;
    const bool flushEach_;
    bool failed_ = false;
    bool written_ = false;
};

OutputFile::OutputFile() : stream_(nullptr) {}

// Without Finish, destroying a QSaveFile discards its data and FILE stays as it was; appended
// lines are already in it.
OutputFile::~OutputFile()
{
    stream_.rdbuf(nullptr);
}

std::optional<QString> OutputFile::Open(const QString& path, Mode mode)
{
    path_ = path;
    bool opened = false;
    if (mode == Mode::Whole) {
        auto file = std::make_unique<QSaveFile>(path);
        opened = file->open(QIODevice::WriteOnly);
        file_ = std::move(file);
    } else {
        auto file = std::make_unique<QFile>(path);
        opened = file->open(QIODevice::WriteOnly | QIODevice::Append);
        file_ = std::move(file);
    }
    if (!opened) {
        return QStringLiteral("cannot write %1: %2; nothing was sent")
            .arg(QDir::toNativeSeparators(path), file_->errorString());
    }
    buffer_ = std::make_unique<Buffer>(*file_, mode == Mode::Append);
    // Setting a buffer also clears the bad state the stream is in while it has none; until then
    // every write to it fails.
    stream_.rdbuf(buffer_.get());
    return std::nullopt;
}

std::optional<QString> OutputFile::Finish()
{
    // Nothing was opened, or Finish has already run, so there is no failure to tell.
    if (!file_) return std::nullopt;
    stream_.flush();
    const bool whole = static_cast<bool>(stream_) && !buffer_->failed();
    const auto failure = [this] {
        return QStringLiteral("could not write %1: %2").arg(QDir::toNativeSeparators(path_), file_->errorString());
    };
    std::optional<QString> result;
    if (auto* save = qobject_cast<QSaveFile*>(file_.get())) {
        // A cancelled save leaves the file it would have replaced alone.
        if (!whole || !buffer_->written()) save->cancelWriting();
        // After a cancel, commit returns false though nothing went wrong, so its result counts
        // only when something was written.
        if (!whole) result = failure();
        else if (!save->commit() && buffer_->written()) result = failure();
    } else {
        // The message is taken before close, which resets the error string.
        if (!whole) result = failure();
        file_->close();
    }
    stream_.rdbuf(nullptr);
    file_.reset();
    return result;
}

}  // namespace vantor::cli
