#pragma once
// What a process uses, as Linux reports it: its resident memory and its threads' CPU time.

#include <QtGlobal>

namespace benchsupport {

// The resident memory (VmRSS) of the process `pid`, or of this process when `pid` is 0,
// in KiB; -1 when it cannot be read.
qint64 residentKiB(qint64 pid = 0);

// The CPU time the calling thread has used so far, in nanoseconds.
qint64 threadCpuNanos();

// The CPU time (user and system) every thread of this process has used so far, in
// microseconds.
qint64 processCpuMicros();

}  // namespace benchsupport
