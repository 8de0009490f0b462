// The cost of one keystroke on the writing desk: a character typed into a document of
// 20,000 characters on 田字格 (paragraphs of mixed Chinese and English), at its start,
// in its middle and at its end, until the changed block is planned and laid out again
// and the visible part of the sheet is repainted. Budget: under 8 ms. Also the check
// of the writing habits over the whole text, which the status line runs on every edit.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QtMath>

#include <benchmark/benchmark.h>

#include "controls/writing/writing_area.h"
#include "models/grid_typography.h"
#include "models/writing_paper.h"
#include "support/bench_support.h"

namespace {

constexpr int kCharacters = 20'000;

// Paragraphs of about 240 characters: Chinese sentences with an English word now and
// then, as a learner's diary reads.
QString document() {
  const QString sentence =
      QStringLiteral("今天我们在 park 里放风筝，天气很好，大家都很开心。老师说 Practice makes perfect。");
  QString text;
  int inParagraph = 0;
  while (text.size() < kCharacters) {
    text += sentence;
    inParagraph += static_cast<int>(sentence.size());
    if (inParagraph > 240) {
      text += u'\n';
      inParagraph = 0;
    }
  }
  text.truncate(kCharacters);
  return text;
}

void BM_KeystrokeOnTianzige(benchmark::State& state) {
  WritingArea area;
  const PaperMetrics metrics = paperMetrics(WritingPaper::tianzige, 27);
  area.setPaper(metrics, QStringLiteral("kaiti"));
  area.resize(qCeil(metrics.boxWidth), 640);
  area.show();
  area.replaceText(document());
  QImage target(area.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  QAbstractTextDocumentLayout* layout = area.document()->documentLayout();
  layout->documentSize();  // the whole document laid out once, as when it is opened
  for (auto _ : state) {
    const int length = area.document()->characterCount() - 1;
    const int position = state.range(0) == 0 ? 0 : state.range(0) == 1 ? length / 2 : length;
    QTextCursor cursor(area.document());
    cursor.setPosition(position);
    cursor.insertText(QStringLiteral("字"));
    area.setTextCursor(cursor);
    area.ensureCursorVisible();
    benchmark::DoNotOptimize(layout->blockBoundingRect(cursor.block()));
    area.viewport()->render(&target);
  }
}
BENCHMARK(BM_KeystrokeOnTianzige)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgNames({"start0_middle1_end2"})
    ->Unit(benchmark::kMillisecond);

void BM_PlanGridText(benchmark::State& state) {
  const QString text = document();
  for (auto _ : state)
    benchmark::DoNotOptimize(planGridText(text));
}
BENCHMARK(BM_PlanGridText)->Unit(benchmark::kMicrosecond);

void BM_CheckGridWriting(benchmark::State& state) {
  const QString text = document();
  for (auto _ : state)
    benchmark::DoNotOptimize(checkGridWriting(text));
}
BENCHMARK(BM_CheckGridWriting)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  return benchsupport::runBenchmarks(argc, argv);
}
