// The records as a CSV table and the writing entries as text files: the table parses
// back with its columns and Chinese intact and cannot carry a formula; the text files
// get safe names inside the chosen folder and never replace a file.

#include <QTemporaryDir>
#include <QtTest>

#include "models/moment.h"
#include "store/backup/record_csv.h"
#include "store/backup/writing_export.h"
#include "support/test_support.h"

using namespace testsupport;

namespace {

// A strict RFC 4180 reader: rows of fields, quotes doubled inside quoted fields.
QList<QStringList> parseCsv(const QString& text) {
  // Fields and rows come out exactly as written; nothing is trimmed and rows of uneven length are
  // not rejected.
  QList<QStringList> rows;
  QStringList row;
  QString cell;
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      // The look-ahead has to come before the closing-quote test, since a doubled quote would
      // otherwise end the field. In "a""b" the two middle quotes give one quote character, and the
      // extra increment skips the second.
      if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
        cell += c;
        ++i;
      } else if (c == QLatin1Char('"')) {
        quoted = false;
      } else {
        cell += c;
      }
    } else if (c == QLatin1Char('"')) {
      quoted = true;
    } else if (c == QLatin1Char(',')) {
      row.append(cell);
      cell.clear();
    } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
      // Only CRLF outside quotes ends a row. A bare line feed there falls through to the cell, so
      // an encoder that wrote plain LF row ends would yield no rows at all.
      row.append(cell);
      rows.append(row);
      row.clear();
      cell.clear();
      ++i;
    } else {
      cell += c;
    }
  }
  // A last row without its CRLF is dropped, so the row count below also checks that the final row
  // is terminated.
  return rows;
}

// The score picks the mode: with one the record is a game, without one a Chinese run.
PracticeRecord record(const QString& lessonID, const QString& title, std::optional<qint64> score) {
  PracticeRecord r;
  r.date = localMoment(QDate(2026, 12, 15), QTime(9, 30, 5));
  r.id = RecordId::fromNumber(r.date);
  r.mode = score ? PracticeMode::game : PracticeMode::chinese;
  r.lessonID = lessonID;
  r.lessonTitle = title;
  // Two decimals, so the table check can tell rounding from cutting off: 42.26 must appear as
  // 42.3, not 42.2.
  r.speed = 42.26;
  r.accuracy = 97.5;
  r.duration = 80;
  r.characters = 56;
  r.errors = 3;
  r.score = score;
  return r;
}

// Entries differ only in title and text, so file names in the export test can come from nothing
// else.
WritingEntry entry(const QString& title, const QString& text) {
  return WritingEntry{QStringLiteral("1"), title, text, 1, 1};
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// test of the same name, which then runs once per row.
class TestDataExport : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void theTableParsesBackWithChineseIntact() {
    const RecordList records{
        record(QStringLiteral("zh-poem-1"), QStringLiteral("静夜思，李白 \"床前\"\n明月光"), std::nullopt),
        record(QStringLiteral("falling-1"), QStringLiteral("下落单词"), 1200),
    };
    const QByteArray bytes = recordcsv::encode(records);
    // The UTF-8 byte order mark, three bytes long, must come first; mid(3) below takes it off so
    // that it does not end up in the first header cell.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QString text = QString::fromUtf8(bytes.mid(3));
    // Decoding replaces malformed bytes with U+FFFD, so encoding again gives the same bytes only
    // if none were malformed.
    QCOMPARE(text.toUtf8(), bytes.mid(3));  // valid UTF-8 throughout
    const QList<QStringList> rows = parseCsv(text);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0], (QStringList{"日期", "模式", "课程", "标题", "速度（字/分钟）", "准确率（%）",
                                   "用时（秒）", "字数", "错误", "得分"}));
    // A missing score must be an empty cell, not 0. The title's quotes and line break come back
    // only if the field was quoted and its quotes doubled.
    QCOMPARE(rows[1], (QStringList{"2026-12-15 09:30:05", title(PracticeMode::chinese), "zh-poem-1",
                                   "静夜思，李白 \"床前\"\n明月光", "42.3", "97.5", "80", "56", "3", ""}));
    QCOMPARE(rows[2][1], title(PracticeMode::game));
    QCOMPARE(rows[2][9], QStringLiteral("1200"));
  }

  void aCellAFormulaCouldStartWithIsDefused_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("cell");
    // Both protections meet here: the apostrophe goes in front of the equals sign, and because the
    // value holds quotes the whole field is then wrapped and its quotes doubled.
    QTest::newRow("equals") << "=HYPERLINK(\"x\")" << "\"'=HYPERLINK(\"\"x\"\")\"";
    QTest::newRow("plus") << "+1" << "'+1";
    QTest::newRow("minus") << "-2+3" << "'-2+3";
    QTest::newRow("at") << "@SUM(A1)" << "'@SUM(A1)";
    QTest::newRow("tab") << "\tx" << "'\tx";
    QTest::newRow("plain Chinese") << "春晓" << "春晓";
    // Only the first character decides; an operator further in leaves the value untouched.
    QTest::newRow("inner equals stays") << "a=b" << "a=b";
    QTest::newRow("comma is quoted") << "一,二" << "\"一,二\"";
  }

  void aCellAFormulaCouldStartWithIsDefused() {
    QFETCH(QString, value);
    QFETCH(QString, cell);
    QCOMPARE(recordcsv::field(value), cell);
  }

  void fileNamesStayInsideTheFolder_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "春天的早晨" << "春天的早晨";
    // Separators turn into spaces and the leading dots go, so no path step survives.
    QTest::newRow("climbing out") << "../../etc/passwd" << "etc passwd";
    QTest::newRow("Windows path") << "C:\\Windows\\win.ini" << "C Windows win.ini";
    QTest::newRow("refused characters") << "a<b>c:d\"e|f?g*h" << "a b c d e f g h";
    QTest::newRow("hidden file") << ".bashrc" << "bashrc";
    QTest::newRow("device name") << "CON" << "_CON";
    // Windows reserves device names in any letter case and with an extension too, so the
    // underscore is needed here as well.
    QTest::newRow("device with extension") << "nul.txt" << "_nul.txt";
    QTest::newRow("trailing dots") << "结尾..." << "结尾";
    QTest::newRow("nothing left") << "/.." << "未命名练习";
    // 80 characters are cut to 60. This one takes three bytes in UTF-8, so the name is 180 bytes,
    // which leaves room under the common 255-byte limit for a number and the extension.
    QTest::newRow("long") << QString(80, QChar(0x5B57)) << QString(60, QChar(0x5B57));
  }

  void fileNamesStayInsideTheFolder() {
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(writingexport::safeBaseName(title), name);
  }

  void entriesBecomeTextFilesAndNothingIsReplaced() {
    QTemporaryDir folder;
    // This file takes the plain name before the export starts, so the first entry with that title
    // must already move on to a number.
    QVERIFY(writeFile(folder.filePath(QStringLiteral("日记.txt")), "已经在这里"));
    const WritingEntryList entries{
        entry(QStringLiteral("日记"), QStringLiteral("第一篇\n第二行")),
        entry(QStringLiteral("日记"), QStringLiteral("第二篇")),
        entry(QString(), QStringLiteral("\n  标题来自第一行  \n正文")),
        entry(QStringLiteral("../逃出"), QStringLiteral("不许")),
    };
    const WritingExportOutcome outcome = writingexport::exportEntries(entries, folder.path());
    QVERIFY2(outcome.ok, qPrintable(outcome.message));
    // The occupied name pushes the two equal titles to (2) and (3). The untitled entry is named
    // after its first non-blank line, trimmed.
    QCOMPARE(outcome.written, (QStringList{"日记 (2).txt", "日记 (3).txt", "标题来自第一行.txt", "逃出.txt"}));
    QCOMPARE(readFile(folder.filePath(QStringLiteral("日记.txt"))), QByteArray("已经在这里"));
    QCOMPARE(QString::fromUtf8(readFile(folder.filePath(QStringLiteral("日记 (2).txt")))),
             QStringLiteral("第一篇\n第二行"));
    QDir parent(folder.path());
    parent.cdUp();
    QVERIFY(!QFile::exists(parent.filePath(QStringLiteral("逃出.txt"))));
    // One file from before plus four exported ones.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 5);
  }
};

QTEST_GUILESS_MAIN(TestDataExport)
#include "test_data_export.moc"
