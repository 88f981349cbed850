// SPDX-License-Identifier: Apache-2.0
#include "output_stream.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace vantor::cli {

std::streamsize DescriptorBuffer::xsputn(const char* data, std::streamsize size)
{
    if (error_ != 0) return 0;
    std::streamsize done = 0;
    while (done < size) {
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

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

void HoldClosedStandardDescriptors()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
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

bool Write(std::ostream& stream, const QString& text)
{
    stream << text.toStdString();
    stream.flush();
    return static_cast<bool>(stream);
}

std::optional<QString> WriteFailure(const std::ostream& stream)
{
    if (stream) return std::nullopt;
    const auto* buffer = dynamic_cast<const DescriptorBuffer*>(stream.rdbuf());
    const int error = buffer ? buffer->error() : 0;
    if (error == EPIPE) return QString();
    if (error == 0) return QStringLiteral("could not write the output");
    return QStringLiteral("could not write the output: %1").arg(QString::fromLocal8Bit(std::strerror(error)));
}

}  // namespace vantor::cli
