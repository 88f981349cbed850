// SPDX-License-Identifier: Apache-2.0
// A one-line status on standard error while the program waits (time left,
// devices found), drawn again in place a few times a second. Only on a
// terminal: a log or a pipe gets none of it. A terminal without escape
// sequences gets the line back with a carriage return, the rest of the old
// one covered with spaces.
#pragma once

#include <QString>
#include <QTimer>
#include <cstddef>
#include <chrono>
#include <functional>
#include <ostream>

#include "cli/output_stream.h"

namespace vantor::cli {

class Progress {
public:
    // `text` is asked for the line each time it is drawn. Draws at once.
    Progress(std::ostream& err, std::function<QString()> text);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    bool isShown() const { return redraw_ != Redraw::None; }
    // Takes the line away before something else is printed on the terminal;
    // it comes back at the next redraw.
    void Clear();

private:
    void Draw();

    std::ostream& err_;
    std::function<QString()> text_;
    Redraw redraw_;
    bool drawn_ = false;
    std::size_t drawnLength_ = 0;  // in characters, for covering it with spaces
    QTimer timer_;
};

// "2.4 s left" from a deadline, never below 0.
QString TimeLeft(std::chrono::steady_clock::time_point deadline);

}  // namespace vantor::cli
