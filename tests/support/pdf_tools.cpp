/*
 * Runs command-line PDF tools as child processes and turns their printed text into a page count, a
 * page size or text without white space. A run that fails or takes over a minute gives an empty
 * string, which the callers pass on as -1, an empty size or empty text.
 */
#include "support/pdf_tools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

namespace testsupport {

namespace {

QString run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0)
    return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

QString infoLine(const QString& pdf, const QString& key) {
  for (const QString& line : run(QStringLiteral("pdfinfo"), {pdf}).split(u'\n'))
    if (line.startsWith(key))
      return line.mid(key.size()).simplified();
  return {};
}

}  // namespace

bool hasPdfTools() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
         !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

int pdfPageCount(const QString& pdf) {
  bool ok = false;
  const int pages = infoLine(pdf, QStringLiteral("Pages:")).toInt(&ok);
  return ok ? pages : -1;
}

QSizeF pdfPageSize(const QString& pdf) {
  // A value such as "595 x 842 pts (A4)" splits into 595, x, 842 and so on, so words 0 and 2 are
  // width and height.
  const QStringList words = infoLine(pdf, QStringLiteral("Page size:")).split(u' ');
  if (words.size() < 3)
    return {};
  return {words.at(0).toDouble(), words.at(2).toDouble()};
}

QString pdfText(const QString& pdf) {
  QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  return text;
}

}  // namespace testsupport
