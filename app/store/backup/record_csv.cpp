/*
 * Builds the CSV text row by row, passing each value through `field`, which guards and quotes it,
 * and encodes the whole as UTF-8 at the end. Dates are stored in microseconds and shown in local
 * time.
 */
#include "store/backup/record_csv.h"

#include <QDateTime>
#include <QStringList>

#include "models/practice_mode.h"

namespace {

QString number(double value) {
  // One decimal is all a spreadsheet needs of these; trailing zeros go.
  QString text = QString::number(value, 'f', 1);
  // 100 becomes "100.0" and then "100", while 85.5 stays "85.5".
  if (text.endsWith(QStringLiteral(".0")))
    text.chop(2);
  return text;
}

}  // namespace

namespace recordcsv {

QString field(const QString& value, bool text) {
  QString cell = value;
  static const QString formulaStarts = QStringLiteral("=+-@\t\r");
  // The guard comes before the quoting test, so the apostrophe ends up inside the quotes: =a"b
  // becomes '=a"b and then "'=a""b". Numeric columns pass `text` as false, so a leading minus sign
  // stays part of the number.
  if (text && !cell.isEmpty() && formulaStarts.contains(cell.front()))
    cell.prepend(QLatin1Char('\''));
  const bool quote = cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('"')) ||
                     cell.contains(QLatin1Char('\n')) || cell.contains(QLatin1Char('\r')) ||
                     cell != cell.trimmed();
  if (!quote)
    return cell;
  // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
  // too.
  cell.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return QLatin1Char('"') + cell + QLatin1Char('"');
}

QByteArray encode(const RecordList& records) {
  QString text;
  text.reserve(64 + records.size() * 96);
  text += QStringLiteral("日期,模式,课程,标题,速度（字/分钟）,准确率（%）,用时（秒）,字数,错误,得分\r\n");
  for (const PracticeRecord& record : records) {
    const QString date = QDateTime::fromMSecsSinceEpoch(record.date / 1000)
                             .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The cells must follow the header's column order. A record without a score gets an empty
    // cell, which keeps it distinct from a score of 0.
    const QStringList row{
        field(date, false),
        field(title(record.mode)),
        field(record.lessonID),
        field(record.lessonTitle),
        field(number(record.speed), false),
        field(number(record.accuracy), false),
        field(number(record.duration), false),
        field(QString::number(record.characters), false),
        field(QString::number(record.errors), false),
        field(record.score ? QString::number(*record.score) : QString(), false),
    };
    text += row.join(QLatin1Char(','));
    text += QStringLiteral("\r\n");
  }
  return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString suggestedFileName(qint64 now) {
  return QStringLiteral("键织练习记录-") +
         QDateTime::fromMSecsSinceEpoch(now / 1000).toString(QStringLiteral("yyyyMMdd")) +
         QStringLiteral(".csv");
}

}  // namespace recordcsv
