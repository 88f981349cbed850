// SPDX-License-Identifier: Apache-2.0
// The argument of Linux's sched_setattr and sched_getattr system calls
// (linux/sched/types.h), spelled out because older C libraries have no
// wrapper and the kernel header clashes with theirs.
#pragma once

#include <cstdint>

namespace vantor {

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

}  // namespace vantor
