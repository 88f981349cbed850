// SPDX-License-Identifier: Apache-2.0
// Progress is drawn in place on a terminal, and nowhere else.
#include <QString>
#include <QStringList>
#include <algorithm>
#include <sstream>
#include <utility>

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "cli/output_stream.h"
#include "cli/progress.h"
#include "support/wait.h"

namespace vantor::cli {
namespace {

// A pseudo-terminal, and what was written to it so far.
class Pty {
public:
    Pty()
    {
        // A failure here is recorded but does not end the test: gtest's ASSERT macros return from
        // the function, which a constructor does not allow.
        EXPECT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
        // Bytes as written: no "\n" turned into "\r\n".
        termios raw{};
        ::tcgetattr(slave_, &raw);
        ::cfmakeraw(&raw);
        ::tcsetattr(slave_, TCSANOW, &raw);
    }
    ~Pty()
    {
        ::close(slave_);
        ::close(master_);
    }
    int slave() const { return slave_; }
    // Hands over what arrived since the last call and forgets it, so a test that wants the whole
    // output has to join the pieces itself.
    std::string Drain()
    {
        pollfd p{master_, POLLIN, 0};
        char buffer[256];
        // The zero timeout takes only what is already there; a plain read on an empty master would
        // block the test.
        while (::poll(&p, 1, 0) > 0) {
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            // Without this, an end or error that poll keeps reporting would loop forever.
            if (n <= 0) break;
            seen_.append(buffer, static_cast<std::size_t>(n));
        }
        return std::exchange(seen_, {});
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string seen_;
};

// TERM set for one test, and put back after it.
class ScopedTerm {
public:
    // Both members are read before the body overwrites TERM. The flag is needed because qgetenv
    // gives an empty array for an unset variable as well as for an empty one.
    explicit ScopedTerm(const char* value) : had_(qEnvironmentVariableIsSet("TERM")), old_(qgetenv("TERM"))
    {
        qputenv("TERM", value);
    }
    ~ScopedTerm()
    {
        if (had_)
            qputenv("TERM", old_);
        else
            qunsetenv("TERM");
    }

private:
    bool had_;
    QByteArray old_;
};

TEST(Progress, DrawnInPlaceOnATerminalAndTakenAwayAfter)
{
    const ScopedTerm term("xterm");
    Pty pty;
    const int slave = pty.slave();
    std::string seen;
    const auto drain = [&] { seen += pty.Drain(); };
    {
        // Destroyed in reverse order at the end of the block: the progress goes first, while its
        // stream and buffer still exist to take the erasing.
        DescriptorBuffer buffer(slave);
        std::ostream err(&buffer);
        int draws = 0;
        Progress progress(err, [&] { return QStringLiteral("scanning: %1").arg(++draws); });
        EXPECT_TRUE(progress.isShown());
        EXPECT_TRUE(vantor::testing::WaitUntil([&] { return draws >= 2; }, 10000)) << "drawn again as time goes";
        drain();
        // rfind from position 0 compares only the start, so a third draw that came in meanwhile
        // does no harm.
        EXPECT_EQ(seen.rfind("\r\x1b[Kscanning: 1\r\x1b[Kscanning: 2", 0), 0u) << seen;
        seen.clear();
    }
    drain();
    EXPECT_EQ(seen, "\r\x1b[K") << "the line is erased when the wait is over";
}

// A terminal without escape sequences: each line goes over the one before,
// spaces cover what a longer one left, and nothing but "\r" and spaces moves
// or erases.
TEST(Progress, CarriageReturnAndSpacesOnADumbTerminal)
{
    const ScopedTerm term("dumb");
    Pty pty;
    // Padding is counted in characters, not UTF-8 bytes: the third line has 27 characters in 29
    // bytes, so "ok" after it needs 25 spaces. The second line is one shorter than the first and
    // needs one.
    const QStringList lines{QStringLiteral("scanning: 10 found"), QStringLiteral("scanning: 9 found"),
                            QStringLiteral("scanning: 1 gefunden, Grüße"), QStringLiteral("ok")};
    std::string seen;
    {
        DescriptorBuffer buffer(pty.slave());
        std::ostream err(&buffer);
        qsizetype draws = 0;
        // The index stops at the last line, so draws after the fourth repeat "ok" instead of
        // reading past the list.
        Progress progress(err, [&] { return lines.at(std::min(draws++, lines.size() - 1)); });
        EXPECT_TRUE(progress.isShown());
        EXPECT_TRUE(vantor::testing::WaitUntil([&] { return draws >= lines.size(); }, 10000));
        seen = pty.Drain();
        EXPECT_EQ(seen.rfind("\rscanning: 10 found"
                             "\rscanning: 9 found "
                             "\rscanning: 1 gefunden, Grüße"
                             "\rok                         ",
                             0),
                  0u)
            << seen;
    }
    const std::string cleared = pty.Drain();
    // "o" and "k" are allowed because "ok" may have been drawn again between the drain above and
    // the end of the block.
    EXPECT_EQ(cleared.find_first_not_of(" \r\nok"), std::string::npos) << cleared;
    // Two spaces cover the two letters of "ok", and the last "\r" leaves the cursor at the start
    // of the line.
    EXPECT_TRUE(cleared.ends_with("\r  \r")) << "the last line is covered when the wait is over: " << cleared;
    EXPECT_EQ((seen + cleared).find('\x1b'), std::string::npos) << "no escape sequence at all";
}

TEST(Progress, NothingWhereStandardErrorIsNotATerminal)
{
    std::ostringstream err;
    bool asked = false;
    {
        // The block ends the progress before the checks below, so anything written on its
        // destruction would be caught too.
        Progress progress(err, [&] {
            asked = true;
            return QStringLiteral("x");
        });
        EXPECT_FALSE(progress.isShown());
    }
    EXPECT_FALSE(asked);
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace vantor::cli
