/*
 * Reads memory from the text in /proc and CPU time from system calls, reducing each to one
 * integer.
 */
#include "support/process_usage.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/resource.h>
#include <time.h>

namespace benchsupport {

qint64 residentKiB(qint64 pid) {
  const QString process = pid == 0 ? QStringLiteral("self") : QString::number(pid);
  QFile status(QStringLiteral("/proc/%1/status").arg(process));
  if (!status.open(QIODevice::ReadOnly))
    return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    // A line such as "VmRSS: 5120 kB" loses its six-character label, is trimmed to "5120 kB" and
    // yields 5120.
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').first().toLongLong();
  }
  // Reached when the status text has no VmRSS line, as for a kernel thread.
  return -1;
}

qint64 threadCpuNanos() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

qint64 processCpuMicros() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto micros = [](const timeval& t) { return qint64{t.tv_sec} * 1'000'000 + t.tv_usec; };
  return micros(usage.ru_utime) + micros(usage.ru_stime);
}

}  // namespace benchsupport
