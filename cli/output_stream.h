// SPDX-License-Identifier: Apache-2.0
// Standard output and error as vantor-cli writes them: straight to the
// descriptor, so a line is out the moment it is printed, and with the first
// failure kept, so the program can say why its output was lost.
#pragma once

#include <QString>
#include <optional>
#include <ostream>
#include <streambuf>

namespace vantor::cli {

class DescriptorBuffer final : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : fd_(fd) {}
    int fd() const { return fd_; }
    // The system's code of the first write that failed (errno, or Windows'
    // own); 0 while none has.
    int error() const { return error_; }
    // Whether that failure was a reader that went away (a closed pipe).
    bool readerGone() const;

protected:
    std::streamsize xsputn(const char* data, std::streamsize size) override;
    int_type overflow(int_type c) override;

private:
    int fd_;
    int error_ = 0;
};

// A descriptor among 0, 1 and 2 that the program was started without is
// held by /dev/null, opened for the wrong direction: reading and writing it
// fail, and no socket or file opened later can take its number and receive
// what was meant for the terminal.
void HoldClosedStandardDescriptors();

// Whether `stream` writes to a terminal. A stream not made on a
// DescriptorBuffer (a test's) is not one.
bool IsTerminal(const std::ostream& stream);

// How a line on `stream` can be drawn again in place.
enum class Redraw {
    None,            // not a terminal: nothing is drawn in place
    EraseLine,       // the terminal erases to the end of the line on "\x1b[K"
    CarriageReturn,  // "\r" alone: what was there is covered with spaces
};
// Asked once before drawing. A Windows console has its escape sequences
// switched on for it (given back at exit), and gets CarriageReturn where
// they cannot be; a terminal that calls itself dumb (TERM=dumb, as editors'
// shell buffers do) gets CarriageReturn everywhere.
Redraw RedrawOf(const std::ostream& stream);
// Whether the environment says the terminal knows no escape sequences.
bool TerminalIsDumb();

// Writes `text` whole and flushes; false when the stream failed, now or before.
bool Write(std::ostream& stream, const QString& text);

// Why the stream could not be written: absent while it can; empty for a
// reader that went away (a closed pipe), whom nothing needs to be told.
std::optional<QString> WriteFailure(const std::ostream& stream);

}  // namespace vantor::cli
