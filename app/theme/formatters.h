#pragma once
// Texts of durations and dates shown across the interface, and the colour of a fixed
// 0xRRGGBB value. Pure functions.

#include <QColor>
#include <QDateTime>
#include <QString>

// "mm:ss" of whole seconds (rounded, halves away from zero, never negative); minutes
// are not wrapped into hours: 4503 s gives "75:03".
QString formatClock(double seconds);

// "45 秒", "5 分钟", "1.5 小时".
QString formatDurationShort(double seconds);

// "3月7日 09:05" in local time.
QString formatRecordDate(const QDateTime& moment);

// The opaque colour of the low 24 bits of `rgb`.
QColor hexColor(quint32 rgb);
