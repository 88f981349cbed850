// SPDX-License-Identifier: Apache-2.0
// What every system shares of writing the output; the writing itself is in
// output_stream_posix.cpp and output_stream_windows.cpp.
#include "output_stream.h"

#include <QtGlobal>

namespace vantor::cli {

// Writes text to an output stream and words the reason when that fails; overflow passes single
// characters on to xsputn, so they take the same path as longer writes.
DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

bool TerminalIsDumb()
{
    return qEnvironmentVariable("TERM") == QLatin1String("dumb");
}

bool Write(std::ostream& stream, const QString& text)
{
    // The flush brings a failed write to light now, in the returned state.
    stream << text.toStdString();
    stream.flush();
    return static_cast<bool>(stream);
}

// Callers must tell three results apart: nothing when the stream is good, an empty string when the
// reader has gone, and otherwise a message to show.
std::optional<QString> WriteFailure(const std::ostream& stream)
{
    if (stream) return std::nullopt;
    const auto* buffer = dynamic_cast<const DescriptorBuffer*>(stream.rdbuf());
    const int error = buffer ? buffer->error() : 0;
    if (error == 0) return QStringLiteral("could not write the output");
    if (buffer->readerGone()) return QString();
    return QStringLiteral("could not write the output: %1").arg(qt_error_string(error));
}

}  // namespace vantor::cli
