// SPDX-License-Identifier: Apache-2.0
#include "progress.h"

#include "cli/output_stream.h"

namespace vantor::cli {
namespace {

constexpr std::chrono::milliseconds RedrawInterval{200};
// Back to the start of the line, and erase to its end.
const char* const EraseLine = "\r\x1b[K";

}  // namespace

Progress::Progress(std::ostream& err, std::function<QString()> text)
    : err_(err), text_(std::move(text)), enabled_(IsTerminal(err))
{
    if (!enabled_) return;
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
    err_ << EraseLine;
    err_.flush();
    drawn_ = false;
}

void Progress::Draw()
{
    err_ << EraseLine << text_().toStdString();
    err_.flush();
    drawn_ = true;
}

QString TimeLeft(std::chrono::steady_clock::time_point deadline)
{
    using namespace std::chrono;
    const auto left = std::max(milliseconds{0}, duration_cast<milliseconds>(deadline - steady_clock::now()));
    return QStringLiteral("%1 s left").arg(static_cast<double>(left.count()) / 1000.0, 0, 'f', 1);
}

}  // namespace vantor::cli
