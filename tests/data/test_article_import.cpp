/*
 * Checks the path from a file's bytes to titled articles: the bytes are decoded, Markdown is
 * reduced to plain text, the title is taken from the file name, and long text is split into
 * numbered parts. The tests enter at several levels, from whole files and raw bytes down to the
 * splitting and numeral functions, so a failure points to the step that broke. A result is either
 * ok, with parts, or carries a problem message. Slots ending in _data supply the rows for the slot
 * of the same name.
 */
#include <QtTest>

#include <QTemporaryDir>

#include "data/article_import.h"
#include "data/markdown_text.h"
#include "data/text_file_decoder.h"
#include "support/test_support.h"

namespace {

// The fixtures in the different encodings must all decode to this text, with a bare newline
// between the lines whatever line ends the file uses.
const QString kPoem = QStringLiteral("静夜思\n床前明月光，疑是地上霜。");

QString fixture(const QString& name) {
  return testsupport::fixturePath(QStringLiteral("import/") + name);
}

}  // namespace

class ArticleImportTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void decodesEachEncoding_data();
  void decodesEachEncoding();
  void refusesWhatIsNotText_data();
  void refusesWhatIsNotText();
  void reducesMarkdownToItsText();
  void importsAFileTitledByItsName();
  void refusesAFileOfAnotherKind();
  void splitsALongFileIntoNumberedParts();
  void splitsAtLinesAndSentences();
  void numbersInChinese_data();
  void numbersInChinese();
};

void ArticleImportTest::decodesEachEncoding_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("encoding");
  QTest::addColumn<QString>("text");
  QTest::newRow("utf-8 without a mark") << "utf8.txt" << "UTF-8" << kPoem;
  QTest::newRow("utf-8 with a mark") << "utf8_bom.txt" << "UTF-8" << kPoem;
  QTest::newRow("utf-16 little endian") << "utf16le_bom.txt" << "UTF-16LE" << kPoem;
  QTest::newRow("utf-16 big endian") << "utf16be_bom.txt" << "UTF-16BE" << kPoem;
  // GBK bytes are reported as GB18030, which is a superset of GBK, and the Windows line ends must
  // come out as single newlines.
  QTest::newRow("gbk with windows line ends") << "gbk.txt" << "GB18030" << kPoem;
  QTest::newRow("gb18030 four-byte character")
      << "gb18030.txt" << "GB18030" << QStringLiteral("㐀") + kPoem;
}

void ArticleImportTest::decodesEachEncoding() {
  QFETCH(QString, file);
  QFETCH(QString, encoding);
  QFETCH(QString, text);
  const ArticleImport imported = importArticleFile(fixture(file));
  // The problem is an optional message, so value_or keeps the failure text valid when it is unset.
  QVERIFY2(imported.ok(), qPrintable(imported.problem.value_or(QString())));
  QCOMPARE(imported.encoding, encoding);
  QCOMPARE(imported.parts.size(), 1);
  QCOMPARE(imported.parts.first().text, text);
  // A byte order mark must be consumed in decoding. Left in, it would be an invisible first
  // character of the article.
  QVERIFY(!imported.parts.first().text.contains(QChar(0xFEFF)));
}

void ArticleImportTest::refusesWhatIsNotText_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<int>("problem");
  QTest::newRow("picture") << testsupport::readFile(fixture(QStringLiteral("picture.txt")))
                           << int(DecodedText::Problem::binary);
  QTest::newRow("empty") << QByteArray() << int(DecodedText::Problem::empty);
  QTest::newRow("only white space") << QByteArray(" \r\n\t\n") << int(DecodedText::Problem::empty);
  // Not UTF-8, and 0x80 followed by 0xFF is no GB18030 sequence either.
  QTest::newRow("no encoding fits") << QByteArray("abc\x80\xff\xfe def")
                                    << int(DecodedText::Problem::undecodable);
  QTest::newRow("utf-8 mark before broken utf-8")
      << QByteArray("\xef\xbb\xbf" "ab\xc3" "(") << int(DecodedText::Problem::undecodable);
  // The explicit length is needed because the zero bytes would otherwise end the string after the
  // a. Those zeros also make the data count as binary when no mark announces UTF-16.
  QTest::newRow("utf-16 without a mark") << QByteArray("a\0b\0", 4)
                                         << int(DecodedText::Problem::binary);
}

void ArticleImportTest::refusesWhatIsNotText() {
  QFETCH(QByteArray, bytes);
  QFETCH(int, problem);
  // The decoder is checked for the exact kind of problem, then the importer for turning it into a
  // message that names the file and for returning no parts.
  QCOMPARE(int(decodeTextBytes(bytes).problem), problem);
  const ArticleImport imported = importArticleBytes(bytes, QStringLiteral("素材.txt"));
  QVERIFY(!imported.ok());
  QVERIFY(imported.parts.isEmpty());
  QVERIFY(imported.problem->contains(QStringLiteral("「素材.txt」")));
}

void ArticleImportTest::reducesMarkdownToItsText() {
  const ArticleImport imported = importArticleFile(fixture(QStringLiteral("poem.md")));
  QVERIFY(imported.ok());
  // The title comes from the file name without its extension, although the text opens with a line
  // that could serve as one.
  QCOMPARE(imported.parts.first().title, QStringLiteral("poem"));
  QCOMPARE(imported.parts.first().text,
           QStringLiteral("静夜思\n\n床前明月光，\n疑是地上霜。\n\n\ncode_line"));

  // Eight source lines leave four: the heading underline, the table's delimiter row, the rule and
  // the link definition vanish. The list number and emphasis marks go too, table cells are joined
  // by two spaces, and the underscore inside the code span stays.
  QCOMPARE(markdownToText(QStringLiteral("Title\n=====\n1. *one* and __two__ `x_y`\n"
                                         "| a | b |\n|---|:--:|\n| c | d |\n***\n[r]: http://x")),
           QStringLiteral("Title\none and two x_y\na  b\nc  d"));
  // Underscores inside words are not emphasis.
  QCOMPARE(markdownToText(QStringLiteral("snake_case_name")), QStringLiteral("snake_case_name"));
}

void ArticleImportTest::importsAFileTitledByItsName() {
  QTemporaryDir dir;
  // The name tests three rules at once: outer spaces are trimmed, just the last suffix is removed
  // so .v2 stays, and the extension matches in upper case. In the text, the white space at both
  // ends goes and the inner line end becomes a newline.
  const QString path = dir.filePath(QStringLiteral("  我的 日记.v2.TXT"));
  QVERIFY(testsupport::writeFile(path, QByteArray("\xef\xbb\xbf  Hello\r\nworld  \r\n")));
  const ArticleImport imported = importArticleFile(path);
  QVERIFY(imported.ok());
  QCOMPARE(imported.parts, (QList<ImportedArticle>{{QStringLiteral("我的 日记.v2"),
                                                     QStringLiteral("Hello\nworld")}}));
}

void ArticleImportTest::refusesAFileOfAnotherKind() {
  QTemporaryDir dir;
  const QString doc = dir.filePath(QStringLiteral("课文.docx"));
  QVERIFY(testsupport::writeFile(doc, QByteArray("PK\x03\x04")));
  QVERIFY(!importArticleFile(doc).ok());
  // A file that cannot be opened must also give a result that is not ok, even though its extension
  // is accepted.
  QVERIFY(!importArticleFile(dir.filePath(QStringLiteral("不存在.txt"))).ok());
  QVERIFY(isImportableFileName(QStringLiteral("a.Md")));
  QVERIFY(!isImportableFileName(QStringLiteral("a.pdf")));
}

void ArticleImportTest::splitsALongFileIntoNumberedParts() {
  // 100,000 characters: lines of 49 characters and a full stop.
  QString text;
  const QString line = QString(49, QChar(0x6C34)) + QStringLiteral("。\n");
  while (text.size() < 100000) text += line;
  // A line with its newline is 51 characters, so the cut leaves 1,960 whole lines (99,960
  // characters) and a tail of 40 without a full stop.
  text.truncate(100000);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("长篇小说.txt"));
  QVERIFY(testsupport::writeFile(path, text.toUtf8()));

  const ArticleImport imported = importArticleFile(path);
  QVERIFY(imported.ok());
  QVERIFY(imported.split());
  // 98 lines make 98 × 51 - 1 = 4,997 characters, as the newline at the cut is dropped. 1,960
  // lines fill 20 such parts, and the tail is the 21st.
  QCOMPARE(imported.parts.size(), 21);  // 98 whole lines, 4,997 characters, per part
  QCOMPARE(imported.parts.at(0).title, QStringLiteral("长篇小说（一）"));
  QCOMPARE(imported.parts.at(1).title, QStringLiteral("长篇小说（二）"));
  QCOMPARE(imported.parts.at(20).title, QStringLiteral("长篇小说（二十一）"));
  qsizetype total = 0;
  for (const ImportedArticle& part : imported.parts) {
    QVERIFY(part.text.size() <= kArticleTextLimit);
    // Comparing addresses singles out the last part, the one that ends in the tail and so has no
    // full stop.
    QVERIFY(part.text.endsWith(QStringLiteral("。")) || &part == &imported.parts.last());
    total += part.text.size() + 1;
  }
  // Adding 1 per part restores the newline lost at each cut, and the last part has none to
  // restore: 20 × 4,998 + 41 - 1 = 100,000. A character lost or repeated at a cut would change the
  // sum.
  QCOMPARE(total - 1, text.trimmed().size());
}

void ArticleImportTest::splitsAtLinesAndSentences() {
  // The first two lines with their newline are exactly 9 characters, so a part may reach the limit
  // itself.
  QCOMPARE(splitArticleText(QStringLiteral("aaaa\nbbbb\ncc"), 9),
           (QStringList{QStringLiteral("aaaa\nbbbb"), QStringLiteral("cc")}));
  // Inside a line: after the sentence end in the second half of the window.
  QCOMPARE(splitArticleText(QStringLiteral("一二三四。五六七八九十"), 8),
           (QStringList{QStringLiteral("一二三四。"), QStringLiteral("五六七八九十")}));
  // Then after a space, then anywhere but between surrogates.
  QCOMPARE(splitArticleText(QStringLiteral("abc defgh"), 6),
           (QStringList{QStringLiteral("abc"), QStringLiteral("defgh")}));
  // Each 𠀀 is two UTF-16 units, so a window of 3 would end inside a pair. The cut moves back by
  // one, giving "ab" and then one character per part.
  const QString wide = QStringLiteral("ab𠀀𠀀");
  QCOMPARE(splitArticleText(wide, 3),
           (QStringList{QStringLiteral("ab"), QStringLiteral("𠀀"), QStringLiteral("𠀀")}));
  // A long title leaves room for its number.
  const QList<ImportedArticle> parts =
      numberedParts(QString(40, QLatin1Char('t')), QStringLiteral("x\ny"), 1);
  // The number takes 3 characters, so the title of 40 is shortened to 37 and the whole stays at
  // 40.
  QCOMPARE(parts.at(1).title, QString(37, QLatin1Char('t')) + QStringLiteral("（二）"));
}

// The rows cover the irregular forms: 10 to 19 drop the leading 一, but 112 keeps it after the
// hundred, and 105 needs 零 for the empty tens place. At 1000 the result changes to digits.
void ArticleImportTest::numbersInChinese_data() {
  QTest::addColumn<int>("number");
  QTest::addColumn<QString>("text");
  QTest::newRow("one") << 1 << "一";
  QTest::newRow("ten") << 10 << "十";
  QTest::newRow("twelve") << 12 << "十二";
  QTest::newRow("twenty") << 20 << "二十";
  QTest::newRow("ninety-nine") << 99 << "九十九";
  QTest::newRow("hundred and five") << 105 << "一百零五";
  QTest::newRow("hundred and twelve") << 112 << "一百一十二";
  QTest::newRow("thousand in digits") << 1000 << "1000";
}

void ArticleImportTest::numbersInChinese() {
  QFETCH(int, number);
  QFETCH(QString, text);
  QCOMPARE(chineseNumeral(number), text);
}

// Nothing here needs a window, so a core application is enough and the tests run without a
// display.
QTEST_GUILESS_MAIN(ArticleImportTest)
#include "test_article_import.moc"
