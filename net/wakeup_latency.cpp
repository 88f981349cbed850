#include "wakeup_latency.h"

#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#endif

namespace vantor {

#ifdef __linux__
namespace {

// The system call's argument (linux/sched/types.h), spelled out because
// older C libraries have no wrapper and the kernel header clashes with theirs.
struct SchedAttributes {
    std::uint32_t size;
    std::uint32_t policy;
    std::uint64_t flags;
    std::int32_t nice;
    std::uint32_t priority;
    std::uint64_t runtime;  // for the normal policy: the time slice, in ns
    std::uint64_t deadline;
    std::uint64_t period;
};

// The shortest slice the kernel accepts: one drain of a full buffer takes
// a few hundred microseconds, after which the thread sleeps again anyway.
constexpr std::uint64_t ShortSliceNs = 100'000;

}  // namespace

bool AskForShortWakeupLatency()
{
    const pid_t tid = static_cast<pid_t>(::syscall(SYS_gettid));
    // The call sets nice as well: keep the thread's own.
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
    if (nice == -1 && errno != 0) return false;
    if (::sched_getscheduler(tid) != SCHED_OTHER) return false;

    SchedAttributes attributes{};
    attributes.size = sizeof attributes;
    attributes.policy = SCHED_OTHER;
    attributes.nice = nice;
    attributes.runtime = ShortSliceNs;
    // Kernels before 6.12 ignore the slice of a normal thread, harmlessly.
    return ::syscall(SYS_sched_setattr, tid, &attributes, 0u) == 0;
}
#else
bool AskForShortWakeupLatency()
{
    return false;
}
#endif

}  // namespace vantor
