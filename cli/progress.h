// SPDX-License-Identifier: Apache-2.0
// A one-line status on standard error while the program waits (time left,
// devices found), drawn again in place a few times a second. Only on a
// terminal: a log or a pipe gets none of it.
#pragma once

#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <ostream>

namespace vantor::cli {

class Progress {
public:
    // `text` is asked for the line each time it is drawn. Draws at once.
    Progress(std::ostream& err, std::function<QString()> text);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    bool isShown() const { return enabled_; }
    // Takes the line away before something else is printed on the terminal;
    // it comes back at the next redraw.
    void Clear();

private:
    void Draw();

    std::ostream& err_;
    std::function<QString()> text_;
    bool enabled_;
    bool drawn_ = false;
    QTimer timer_;
};

// "2.4 s left" from a deadline, never below 0.
QString TimeLeft(std::chrono::steady_clock::time_point deadline);

}  // namespace vantor::cli
