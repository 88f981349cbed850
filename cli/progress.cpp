// SPDX-License-Identifier: Apache-2.0
#include "progress.h"

#include <string>

namespace vantor::cli {
namespace {

// Keeps one status line on the terminal: the constructor and a timer call Draw, which asks text_
// for the words, and Clear takes the line away. drawn_ and drawnLength_ tell each call what is on
// the screen now. The timer fires only while a Qt event loop runs in its thread.
constexpr std::chrono::milliseconds RedrawInterval{200};
// Back to the start of the line, and erase to its end.
const char* const EraseToEnd = "\r\x1b[K";

std::size_t CharactersOf(const QString& text)
{
    // Counts code points, so a character that takes two UTF-16 units counts once.
    return static_cast<std::size_t>(text.toUcs4().size());
}

}  // namespace

Progress::Progress(std::ostream& err, std::function<QString()> text)
    : err_(err), text_(std::move(text)), redraw_(RedrawOf(err))
{
    // With no timer and no first draw, drawn_ stays false and Clear writes nothing.
    if (redraw_ == Redraw::None) return;
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Draw(); });
    timer_.start(RedrawInterval);
    Draw();
}

Progress::~Progress()
{
    timer_.stop();
    Clear();
}

void Progress::Clear()
{
    if (!drawn_) return;
    if (redraw_ == Redraw::EraseLine)
        err_ << EraseToEnd;
    else
        err_ << '\r' << std::string(drawnLength_, ' ') << '\r';
    err_.flush();
    drawn_ = false;
    drawnLength_ = 0;
}

void Progress::Draw()
{
    const QString line = text_();
    const std::size_t length = CharactersOf(line);
    if (redraw_ == Redraw::EraseLine) {
        err_ << EraseToEnd << line.toStdString();
    } else {
        // The new line over the old, and spaces over what is left of it.
        err_ << '\r' << line.toStdString();
        // A 20-character line over one of 23 gets 3 spaces.
        if (drawn_ && drawnLength_ > length) err_ << std::string(drawnLength_ - length, ' ');
    }
    err_.flush();
    drawn_ = true;
    drawnLength_ = length;
}

QString TimeLeft(std::chrono::steady_clock::time_point deadline)
{
    using namespace std::chrono;
    // A deadline already past gives a negative difference, which is held at 0.
    const auto left = std::max(milliseconds{0}, duration_cast<milliseconds>(deadline - steady_clock::now()));
    return QStringLiteral("%1 s left").arg(static_cast<double>(left.count()) / 1000.0, 0, 'f', 1);
}

}  // namespace vantor::cli
