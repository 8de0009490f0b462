#pragma once
// What a process holds in memory, as Linux reports it in /proc.

#include <QtGlobal>

namespace benchsupport {

// The resident memory (VmRSS) of the process `pid`, or of this process when `pid` is 0,
// in KiB; -1 when it cannot be read.
qint64 residentKiB(qint64 pid = 0);

}  // namespace benchsupport
