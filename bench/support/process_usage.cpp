/*
 * Takes resident memory from the process's status text in /proc and CPU time from the calling
 * thread's own clock.
 */
#include "support/process_usage.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <time.h>

namespace benchsupport {

qint64 residentKiB(qint64 pid) {
  const QString process = pid == 0 ? QStringLiteral("self") : QString::number(pid);
  QFile status(QStringLiteral("/proc/%1/status").arg(process));
  if (!status.open(QIODevice::ReadOnly))
    return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').first().toLongLong();
  }
  return -1;
}

qint64 threadCpuNanos() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  // Widened before the multiplication, so the product is 64-bit whatever the type of tv_sec: 2 s
  // and 5 ns give 2,000,000,005.
  return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

}  // namespace benchsupport
