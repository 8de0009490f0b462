/*
 * Writes each entry to its own new text file, with a name derived from its title and numbered when
 * that name is taken. The export stops at the first real write failure; files written before it
 * stay in the folder and are listed in the outcome.
 */
#include "store/backup/writing_export.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Counted in UTF-16 units, as QString measures, and applied before a number or the extension is
// added.
constexpr int kMaxBaseLength = 60;

// The pattern is anchored at both ends, so "con" matches and "console" does not.
bool isDeviceName(const QString& name) {
  static const QRegularExpression devices(QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$"),
                                          QRegularExpression::CaseInsensitiveOption);
  return devices.match(name).hasMatch();
}

// Creates `path` only when nothing is there yet, so no file is ever replaced, even one
// that appeared a moment ago.
bool writeNew(const QString& path, const QByteArray& bytes, QString& error) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    error = file.errorString();
    return false;
  }
  // QFile buffers writes, so a full disk may show only at the flush. The partial file is removed,
  // which also lets the caller tell a failed write from a taken name.
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    error = file.errorString();
    file.close();
    file.remove();
    return false;
  }
  return true;
}

}  // namespace

namespace writingexport {

QString safeBaseName(const QString& title) {
  QString name;
  for (const QChar c : title) {
    // A space, not nothing, takes the character's place so that words stay apart; `simplified`
    // then collapses the runs: "a/b: c" becomes "a b c".
    if (c.unicode() < 0x20 || c == QChar(0x7F) || QStringLiteral("<>:\"/\\|?*").contains(c))
      name += QLatin1Char(' ');
    else
      name += c;
  }
  name = name.simplified();
  // Leading dots would hide the file or climb out of the folder ("..").
  while (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char(' ')))
    name.remove(0, 1);
  if (name.size() > kMaxBaseLength) {
    name.truncate(kMaxBaseLength);
    // The cut can fall inside a surrogate pair; the lone first half is dropped because it is not a
    // valid character.
    if (name.back().isHighSurrogate())
      name.chop(1);
  }
  // Windows drops trailing dots and spaces, which would merge two names into one.
  while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '))) name.chop(1);
  if (name.isEmpty())
    return QStringLiteral("未命名练习");
  // Windows reserves these names even with an extension, so only the part before the first dot is
  // tested: "con.notes" becomes "_con.notes".
  if (isDeviceName(name.section(QLatin1Char('.'), 0, 0)))
    name.prepend(QLatin1Char('_'));
  return name;
}

WritingExportOutcome exportEntries(const WritingEntryList& entries, const QString& folder) {
  WritingExportOutcome outcome;
  if (!QFileInfo(folder).isDir()) {
    outcome.message = QStringLiteral("找不到文件夹 ") + QDir::toNativeSeparators(folder);
    return outcome;
  }
  for (const WritingEntry& entry : entries) {
    const QString base = safeBaseName(entry.displayTitle());
    QString fileName = base + QStringLiteral(".txt");
    QString error;
    int n = 1;
    // Three entries titled "日记" in an empty folder become "日记.txt", "日记 (2).txt" and "日记 (3).txt".
    while (true) {
      const QString path = folder + QLatin1Char('/') + fileName;
      if (!QFileInfo::exists(path) && writeNew(path, entry.text.toUtf8(), error))
        break;
      // An error with no file at the path is a real failure. If a file is there, another program
      // took the name between the check and the open, and the next number is tried.
      if (!error.isEmpty() && !QFileInfo::exists(path)) {
        outcome.message = QStringLiteral("无法写入 ") + fileName + QStringLiteral("：") + error +
                          QStringLiteral("（已导出 %1 篇）").arg(outcome.written.size());
        return outcome;
      }
      error.clear();
      fileName = base + QStringLiteral(" (%1).txt").arg(++n);
    }
    outcome.written.append(fileName);
  }
  outcome.ok = true;
  outcome.message = QStringLiteral("已导出 %1 篇书写到 %2")
                        .arg(outcome.written.size())
                        .arg(QDir::toNativeSeparators(folder));
  return outcome;
}

}  // namespace writingexport
