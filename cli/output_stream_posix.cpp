// SPDX-License-Identifier: Apache-2.0
// Output on a POSIX descriptor.
#include "output_stream.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace vantor::cli {

// Loops over write until the whole text is out and keeps the first errno in error_. From then on
// writes return 0 without touching the descriptor, and readerGone judges by that same kept code.
std::streamsize DescriptorBuffer::xsputn(const char* data, std::streamsize size)
{
    if (error_ != 0) return 0;
    std::streamsize done = 0;
    while (done < size) {
        // A write may take only part: when 4 of 10 bytes went, the next turn sends the 6 that
        // start at data + 4.
        const ssize_t n = ::write(fd_, data + done, static_cast<std::size_t>(size - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            break;
        }
        done += n;
    }
    return done;
}

bool DescriptorBuffer::readerGone() const
{
    return error_ == EPIPE;
}

void HoldClosedStandardDescriptors()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open gives the lowest free number, which is normally fd itself as the lower ones were
        // filled first; dup2 covers the other case.
        const int held = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
        if (held < 0) continue;
        if (held != fd) {
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

bool IsTerminal(const std::ostream& stream)
{
    const auto* buffer = dynamic_cast<const DescriptorBuffer*>(stream.rdbuf());
    return buffer && ::isatty(buffer->fd()) == 1;
}

Redraw RedrawOf(const std::ostream& stream)
{
    if (!IsTerminal(stream)) return Redraw::None;
    return TerminalIsDumb() ? Redraw::CarriageReturn : Redraw::EraseLine;
}

}  // namespace vantor::cli
