#include "wakeup_latency.h"

#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

#include "net/sched_attributes.h"
#endif

namespace vantor {

#ifdef __linux__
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
    attributes.runtime = WakeupSliceNs;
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
