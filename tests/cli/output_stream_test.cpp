// SPDX-License-Identifier: Apache-2.0
// Output that could not be written ends with exit code 6 and says why; a
// reader that went away (a closed pipe) is not told anything.
#include <QStringList>
#include <csignal>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/output_stream.h"

namespace vantor::cli {
namespace {

class NoPrompt final : public PasswordPrompt {
public:
    PromptAnswer Ask(const std::string&) override { return {}; }
    bool CanAsk() const override { return false; }
    bool InputIsTerminal() const override { return false; }
};

struct Outcome {
    int code;
    std::string err;
};

// --help needs no network: what it prints goes to `fd`.
Outcome HelpInto(int fd)
{
    DescriptorBuffer buffer(fd);
    std::ostream out(&buffer);
    std::ostringstream err;
    std::istringstream in;
    NoPrompt prompt;
    Environment env{out, err, in, prompt, [] { return std::unique_ptr<NetworkRuntime>(); }};
    return {RunCli({"vantor-cli", "--help"}, env), err.str()};
}

TEST(OutputStream, FullDiskIsExitSixWithTheReason)
{
    const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (full < 0) GTEST_SKIP() << "no /dev/full here";
    const Outcome o = HelpInto(full);
    ::close(full);
    EXPECT_EQ(o.code, exit_code::OutputFailed);
    EXPECT_EQ(o.err, "vantor-cli: could not write the output: No space left on device\n");
}

TEST(OutputStream, ClosedStandardOutputIsExitSix)
{
    // A descriptor open for reading only, as the program holds a standard
    // output it was started without.
    const int readOnly = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(readOnly, 0);
    const Outcome o = HelpInto(readOnly);
    ::close(readOnly);
    EXPECT_EQ(o.code, exit_code::OutputFailed);
    EXPECT_EQ(o.err, "vantor-cli: could not write the output: Bad file descriptor\n");
}

TEST(OutputStream, ClosedPipeSaysNothing)
{
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    ::close(ends[0]);
    // The program dies quietly of SIGPIPE; where that is ignored, the write
    // fails instead, and it must stay as quiet.
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    const Outcome o = HelpInto(ends[1]);
    ::sigaction(SIGPIPE, &previous, nullptr);
    ::close(ends[1]);
    EXPECT_EQ(o.code, exit_code::OutputFailed);
    EXPECT_EQ(o.err, "");
}

TEST(OutputStream, WrittenOutputIsSuccess)
{
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
    ASSERT_GE(::fcntl(ends[1], F_SETPIPE_SZ, 1 << 20), 0) << "room for the whole help";
    const Outcome o = HelpInto(ends[1]);
    EXPECT_EQ(o.code, exit_code::Success);
    EXPECT_EQ(o.err, "");
    char head[11] = {};
    EXPECT_EQ(::read(ends[0], head, 10), 10);
    EXPECT_STREQ(head, "vantor-cli");
    ::close(ends[0]);
    ::close(ends[1]);
}

TEST(OutputStream, OnlyADescriptorCanBeATerminal)
{
    std::ostringstream captured;
    EXPECT_FALSE(IsTerminal(captured)) << "a test's stream never gets progress";
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    DescriptorBuffer buffer(null);
    std::ostream toNull(&buffer);
    EXPECT_FALSE(IsTerminal(toNull));
    ::close(null);
}

}  // namespace
}  // namespace vantor::cli
