// SPDX-License-Identifier: Apache-2.0
// Progress is drawn in place on a terminal, and nowhere else.
#include <QString>
#include <sstream>

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "cli/output_stream.h"
#include "cli/progress.h"
#include "support/wait.h"

namespace vantor::cli {
namespace {

TEST(Progress, DrawnInPlaceOnATerminalAndTakenAwayAfter)
{
    int master = -1;
    int slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    std::string seen;
    const auto drain = [&] {
        pollfd p{master, POLLIN, 0};
        char buffer[256];
        while (::poll(&p, 1, 0) > 0) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            seen.append(buffer, static_cast<std::size_t>(n));
        }
    };
    {
        DescriptorBuffer buffer(slave);
        std::ostream err(&buffer);
        int draws = 0;
        Progress progress(err, [&] { return QStringLiteral("scanning: %1").arg(++draws); });
        EXPECT_TRUE(progress.isShown());
        EXPECT_TRUE(vantor::testing::WaitUntil([&] { return draws >= 2; }, 10000)) << "drawn again as time goes";
        drain();
        EXPECT_EQ(seen.rfind("\r\x1b[Kscanning: 1\r\x1b[Kscanning: 2", 0), 0u) << seen;
        seen.clear();
    }
    drain();
    EXPECT_EQ(seen, "\r\x1b[K") << "the line is erased when the wait is over";
    ::close(slave);
    ::close(master);
}

TEST(Progress, NothingWhereStandardErrorIsNotATerminal)
{
    std::ostringstream err;
    bool asked = false;
    {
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
