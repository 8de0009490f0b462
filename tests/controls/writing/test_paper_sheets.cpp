// Writing paper on real pages, read back with poppler's tools: the page count and page
// size pdfinfo reports, the text pdftotext extracts in reading order, and the grid lines
// of a page rendered by pdftoppm at their millimetre positions.
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "controls/writing/paper_sheets.h"
#include "models/lesson.h"
#include "support/test_support.h"

namespace {

QString run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0)
    return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromUtf8(process.readAllStandardError()));
  return QString::fromUtf8(process.readAllStandardOutput());
}

// pdfinfo's "Pages:" and "Page size:" lines.
int pageCount(const QString& pdf) {
  const QString info = run(QStringLiteral("pdfinfo"), {pdf});
  for (const QString& line : info.split(u'\n'))
    if (line.startsWith(QLatin1String("Pages:")))
      return line.mid(6).trimmed().toInt();
  return -1;
}

QSizeF pageSizePoints(const QString& pdf) {
  const QString info = run(QStringLiteral("pdfinfo"), {pdf});
  for (const QString& line : info.split(u'\n')) {
    if (!line.startsWith(QLatin1String("Page size:")))
      continue;
    const QStringList words = line.mid(10).simplified().split(u' ');
    if (words.size() >= 3)
      return {words.at(0).toDouble(), words.at(2).toDouble()};
  }
  return {};
}

QImage renderPage(const QString& pdf, int page, int dpi, const QString& prefix) {
  run(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QString::number(page),
                                   QStringLiteral("-l"), QString::number(page),
                                   QStringLiteral("-r"), QString::number(dpi),
                                   QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                   prefix});
  return QImage(prefix + QStringLiteral(".png"));
}

bool darkerThanPaper(QRgb pixel) {
  return qRed(pixel) + qGreen(pixel) + qBlue(pixel) < 3 * 235;
}

QString repeated(const QString& line, int times) {
  QStringList lines;
  for (int i = 0; i < times; ++i)
    lines << line;
  return lines.join(u'\n');
}

}  // namespace

class TestPaperSheets : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void longEntryBreaksIntoPagesOfItsSize_data();
  void longEntryBreaksIntoPagesOfItsSize();
  void textIsExtractableInReadingOrder();
  void gridLinesLieAtTheirMillimetres_data();
  void gridLinesLieAtTheirMillimetres();
  void copybookRepeatsEachCharacterWithItsPinyin();
  void unwritableTargetIsReportedAndLeavesNothing();

 private:
  QTemporaryDir _dir;
};

void TestPaperSheets::initTestCase() {
  QStandardPaths::setTestModeEnabled(true);
  testsupport::useStillLightTheme();
  if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
    QFAIL("poppler-utils is not installed: run scripts/setup.sh");
}

void TestPaperSheets::longEntryBreaksIntoPagesOfItsSize_data() {
  QTest::addColumn<int>("paper");
  QTest::addColumn<int>("pageSize");
  QTest::addColumn<QSizeF>("points");
  // 60 rows of text: 8 mm composition squares hold 20 rows to an A4 page after the
  // title (pitch 8 + 8/3 mm), so three pages; on A5 they hold fewer.
  QTest::newRow("composition on A4") << int(WritingPaper::composition) << int(QPageSize::A4)
                                     << QSizeF(595.28, 841.89);
  QTest::newRow("田字格 on A5") << int(WritingPaper::tianzige) << int(QPageSize::A5)
                             << QSizeF(419.53, 595.28);
  QTest::newRow("letter paper on Letter") << int(WritingPaper::letter)
                                          << int(QPageSize::Letter) << QSizeF(612, 792);
}

void TestPaperSheets::longEntryBreaksIntoPagesOfItsSize() {
  QFETCH(int, paper);
  QFETCH(int, pageSize);
  QFETCH(QSizeF, points);
  SheetOptions options;
  options.paper = static_cast<WritingPaper>(paper);
  options.pageSize = static_cast<QPageSize::PageSizeId>(pageSize);
  const QString text = repeated(QStringLiteral("春眠不觉晓"), 60);
  const QString pdf = _dir.filePath(QStringLiteral("long-%1-%2.pdf").arg(paper).arg(pageSize));
  int drawn = 0;
  QVERIFY(PaperSheets::exportPdf(pdf, QStringLiteral("长文"), [&](QPagedPaintDevice& device) {
    drawn = PaperSheets::printWriting(device, QStringLiteral("长文"), text, options);
    return drawn;
  }));
  QVERIFY(drawn > 1);
  QCOMPARE(pageCount(pdf), drawn);
  const QSizeF size = pageSizePoints(pdf);
  QVERIFY2(qAbs(size.width() - points.width()) < 1 && qAbs(size.height() - points.height()) < 1,
           qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
  // One more row than fits spills onto a new page; the page count follows the rows.
  const QString shortPdf = _dir.filePath(QStringLiteral("short-%1-%2.pdf").arg(paper).arg(pageSize));
  QVERIFY(PaperSheets::exportPdf(shortPdf, QString(), [&](QPagedPaintDevice& device) {
    return PaperSheets::printWriting(device, QString(), QStringLiteral("一行"), options);
  }));
  QCOMPARE(pageCount(shortPdf), 1);
}

void TestPaperSheets::textIsExtractableInReadingOrder() {
  SheetOptions options;
  const QString pdf = _dir.filePath(QStringLiteral("order.pdf"));
  QVERIFY(PaperSheets::exportPdf(pdf, QStringLiteral("秋夜"), [&](QPagedPaintDevice& device) {
    return PaperSheets::printWriting(device, QStringLiteral("秋夜"),
                                     QStringLiteral("床前明月光\n疑是地上霜"), options);
  }));
  QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  const int title = text.indexOf(QStringLiteral("秋夜"));
  const int first = text.indexOf(QStringLiteral("床前明月光"));
  const int second = text.indexOf(QStringLiteral("疑是地上霜"));
  QVERIFY2(title >= 0 && first > title && second > first, qPrintable(text));
  QVERIFY2(text.contains(QStringLiteral("第1页/共1页")), qPrintable(text));
}

void TestPaperSheets::gridLinesLieAtTheirMillimetres_data() {
  QTest::addColumn<int>("paper");
  QTest::addColumn<qreal>("squareMm");
  QTest::newRow("米字格, 8 mm") << int(WritingPaper::mizige) << 8.0;
  QTest::newRow("田字格, 11 mm") << int(WritingPaper::tianzige) << 11.0;
}

void TestPaperSheets::gridLinesLieAtTheirMillimetres() {
  QFETCH(int, paper);
  QFETCH(qreal, squareMm);
  SheetOptions options;
  options.paper = static_cast<WritingPaper>(paper);
  options.squareMm = squareMm;
  const QString pdf = _dir.filePath(QStringLiteral("blank-%1.pdf").arg(paper));
  QVERIFY(PaperSheets::exportPdf(pdf, QString(), [&](QPagedPaintDevice& device) {
    return PaperSheets::printBlank(device, options, 2);
  }));
  QCOMPARE(pageCount(pdf), 2);

  // At 254 dpi a millimetre is 10 pixels. The squares are centred on the 210 mm page,
  // as many as fit inside the 12 mm margins, at most 20; the first row's top is at the
  // margin (no title on a blank sheet).
  const int dpi = 254;
  const QImage page = renderPage(pdf, 1, dpi, _dir.filePath(QStringLiteral("blank-%1").arg(paper)));
  QVERIFY(!page.isNull());
  const qreal perMm = dpi / 25.4;
  const int columns = qMin(20, int((210 - 2 * PaperSheets::kMarginMm) / squareMm));
  const qreal left = (210 - columns * squareMm) / 2;
  const qreal top = PaperSheets::kMarginMm;
  // A row through the middle of the second row of squares, clear of the guides' crossing.
  const int y = qRound((top + squareMm * 1.25) * perMm);
  auto lineNear = [&](qreal xMm) {
    const int x = qRound(xMm * perMm);
    for (int dx = -2; dx <= 2; ++dx)
      if (darkerThanPaper(page.pixel(x + dx, y)))
        return true;
    return false;
  };
  for (int k = 0; k <= columns; ++k)
    QVERIFY2(lineNear(left + k * squareMm), qPrintable(QStringLiteral("edge %1").arg(k)));
  // Between the edges and the dashed midline the square is clear.
  QVERIFY(!lineNear(left + squareMm * 0.2));
  QVERIFY(!darkerThanPaper(page.pixel(qRound((left - 4) * perMm), y)));  // the margin
}

void TestPaperSheets::copybookRepeatsEachCharacterWithItsPinyin() {
  QList<PracticeUnit> units;
  const QStringList characters{QStringLiteral("静"), QStringLiteral("夜"), QStringLiteral("思")};
  const QStringList readings{QStringLiteral("jìng"), QStringLiteral("yè"), QStringLiteral("sī")};
  for (int i = 0; i < characters.size(); ++i)
    units.append(PracticeUnit(characters.at(i), readings.at(i), readings.at(i), false));
  units.append(PracticeUnit(QStringLiteral("，"), std::nullopt, std::nullopt, false));
  CopybookOptions options;
  options.traceCopies = 2;
  const QString pdf = _dir.filePath(QStringLiteral("copybook.pdf"));
  QVERIFY(PaperSheets::exportPdf(pdf, QStringLiteral("静夜思"), [&](QPagedPaintDevice& device) {
    return PaperSheets::printCopybook(device, QStringLiteral("静夜思"), QStringLiteral("唐 · 李白"),
                                      units, options);
  }));
  QCOMPARE(pageCount(pdf), 1);
  QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
  text.remove(QRegularExpression(QStringLiteral("\\s")));
  // Each character three times (itself and two copies), each with its pinyin; the
  // punctuation, which has no reading, is left out.
  QCOMPARE(text.count(QStringLiteral("静")), 1 + 3);  // the title holds one
  QCOMPARE(text.count(QStringLiteral("jìng")), 3);
  QCOMPARE(text.count(QStringLiteral("sī")), 3);
  QVERIFY(!text.contains(QStringLiteral("，")));
  QVERIFY(text.contains(QStringLiteral("李白")));
}

void TestPaperSheets::unwritableTargetIsReportedAndLeavesNothing() {
  const QString pdf = _dir.filePath(QStringLiteral("missing-folder/out.pdf"));
  QString error;
  QVERIFY(!PaperSheets::exportPdf(pdf, QString(), [](QPagedPaintDevice& device) {
    return PaperSheets::printBlank(device, SheetOptions(), 1);
  }, &error));
  QVERIFY(error.startsWith(QStringLiteral("无法写入")));
  QVERIFY(!QFile::exists(pdf));
}

QTEST_MAIN(TestPaperSheets)
#include "test_paper_sheets.moc"
