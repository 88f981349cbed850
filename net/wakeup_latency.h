// The listener sleeps until datagrams arrive and must then run at once: a
// stock 208 KiB receive buffer holds under 3 ms of ten thousand devices
// answering, about one time slice of whatever else has the processor.
#pragma once

namespace vantor {

// Asks the system to let the calling thread preempt others as soon as it
// wakes, without raising its share of the processor or needing privileges
// (Linux 6.12 and later: a short time slice). Returns whether the system
// took the request; where it cannot, nothing changes.
bool AskForShortWakeupLatency();

// The slice asked for: the shortest the kernel accepts. One drain of a full
// buffer takes a few hundred microseconds, after which the thread sleeps
// again anyway.
constexpr unsigned long long WakeupSliceNs = 100'000;

}  // namespace vantor
