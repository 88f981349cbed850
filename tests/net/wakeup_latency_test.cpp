// SPDX-License-Identifier: Apache-2.0
// The scheduler hint exists only in the Linux platform file; elsewhere the
// listener does without it.
#include "net/platform.h"

#include <gtest/gtest.h>

#if defined(__linux__) && !defined(VANTOR_NET_PORTABLE)
#include "net/sched_attributes.h"

#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

namespace vantor {
namespace {

bool KernelHasCustomSlices()
{
    utsname u{};
    int major = 0, minor = 0;
    if (uname(&u) != 0 || std::sscanf(u.release, "%d.%d", &major, &minor) != 2) return false;
    return major > 6 || (major == 6 && minor >= 12);
}

// The hint is for the thread that asks, and only for when it wakes: its nice
// value and policy (its share of the processor) stay what they were.
TEST(WakeupLatency, AsksForAShortSliceAndKeepsTheThreadsShare)
{
    bool took = false;
    int niceAfter = 0;
    int policyAfter = -1;
    SchedAttributes after{};
    std::thread([&] {
        const pid_t tid = static_cast<pid_t>(::syscall(SYS_gettid));
        // Raising one's own nice needs no privilege.
        ASSERT_EQ(::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), 5), 0);
        took = platform::AskForShortWakeupLatency();
        niceAfter = ::getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
        policyAfter = ::sched_getscheduler(tid);
        ::syscall(SYS_sched_getattr, tid, &after, static_cast<unsigned>(sizeof after), 0u);
    }).join();

    EXPECT_EQ(niceAfter, 5);
    EXPECT_EQ(policyAfter, SCHED_OTHER);
    if (KernelHasCustomSlices()) {
        EXPECT_TRUE(took);
        EXPECT_EQ(after.runtime, platform::WakeupSliceNs);
    }
}

}  // namespace
}  // namespace vantor
#endif
