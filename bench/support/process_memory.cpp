/*
 * Picks one number out of the status text that Linux keeps for each process.
 */
#include "support/process_memory.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace benchsupport {

qint64 residentKiB(qint64 pid) {
  const QString process = pid == 0 ? QStringLiteral("self") : QString::number(pid);
  QFile status(QStringLiteral("/proc/%1/status").arg(process));
  if (!status.open(QIODevice::ReadOnly))
    return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    // "VmRSS:   5124 kB" loses its six-character label, then the padding, then the unit, leaving
    // 5124.
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').first().toLongLong();
  }
  return -1;
}

}  // namespace benchsupport
