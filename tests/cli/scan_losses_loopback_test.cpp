// SPDX-License-Identifier: Apache-2.0
// A scan whose answers the system dropped, as vantor-cli runs it against the
// emulator's devices on loopback: the listener is held while the devices answer into a
// buffer too small for them, then let go. Nothing leaves the machine.
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <sstream>

#include <gtest/gtest.h>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "fake_prompt.h"
#include "loopback_sim.h"
#include "support/fake_adapters.h"
#include "support/free_port.h"

namespace vantor::cli {
namespace {

using testing::LoopbackDevice;
using testing::LoopbackSim;

std::vector<sim::SimDevice> ManyDevices(int count)
{
    std::vector<sim::SimDevice> devices;
    for (int i = 0; i < count; ++i) {
        const auto last = static_cast<std::uint8_t>(i);
        devices.push_back(LoopbackDevice({0x02, 0x5B, 0, 0, 0, last}, 0xCB007100u | last, "dev", "1.0", "SN", "pw"));
    }
    return devices;
}

TEST(ScanLosses, TheCliSaysWhatWasDroppedAndThatItAskedAgain)
{
#ifdef VANTOR_NET_PORTABLE
    GTEST_SKIP() << "the system does not report its drops here";
#endif
    // The buffer below holds about 39 answers: one round of answers fits, the
    // two rounds that pile up while the listener is held do not.
    constexpr int Count = 30;
    const quint16 replyPort = vantor::testing::FreeUdpPort();
    const quint16 requestPort = vantor::testing::FreeUdpPort();
    LoopbackSim fleet(requestPort, replyPort, ManyDevices(Count));
    ASSERT_TRUE(fleet.isBound());

    std::mutex mutex;
    std::condition_variable released;
    bool held = true;
    const auto release = [&] {
        {
            std::lock_guard lock(mutex);
            held = false;
        }
        released.notify_all();
    };
    // The fleet answers as it reads each request, on this thread: once it has
    // read both, every answer of theirs is in the buffer or dropped.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (fleet.CountOf(Opcode::ScanRequest) >= 2) release();
    });
    watch.start(5);
    // Never held beyond the scan, whatever went wrong: the run could not end.
    QObject guard;
    QTimer::singleShot(1500, &guard, release);

    std::ostringstream out;
    std::ostringstream err;
    std::istringstream in;
    testing::FakePrompt prompt;  // no terminal
    Environment env{out, err, in, prompt, [&] {
                        NetworkRuntime::Options options;
                        options.listener.port = replyPort;
                        options.listener.receiveBufferBytes = 16384;
                        options.sender.destination = QHostAddress::LocalHost;
                        options.sender.port = requestPort;
                        options.listenerBeforeDrain = [&] {
                            std::unique_lock lock(mutex);
                            released.wait(lock, [&] { return !held; });
                        };
                        const MacAddress mac{0x02, 0x11, 0x22, 0x33, 0x44, 0x55};
                        return std::make_unique<NetworkRuntime>(
                            std::make_shared<vantor::testing::FakeAdapters>(
                                std::vector{vantor::testing::Ethernet({mac.begin(), mac.end()})}),
                            options);
                    }};
    const int code = RunCli({"vantor-cli", "scan", "--timeout", "2", "--format", "csv"}, env);
    release();
    ASSERT_EQ(code, exit_code::Success) << err.str();
    const std::string listed = out.str();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), Count + 1) << "every device, after asking again";
    EXPECT_GE(fleet.CountOf(Opcode::ScanRequest), 3u);
    const QString message = QString::fromStdString(err.str());
    EXPECT_TRUE(message.contains(QRegularExpression(
        QStringLiteral("^vantor-cli: the system dropped [1-9][0-9]* answers for want of buffer room; asked the devices "
                       "again \\([1-3] times?\\)\\n$"))))
        << err.str();
}

}  // namespace
}  // namespace vantor::cli
