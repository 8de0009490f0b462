// Cost of painting card shadows and cards: what a screen with many cards pays per frame.
// The shadow pixmap is cached per radius, blur and colour, so a frame of 200 cards is
// a few blits each; the first paint of a new shadow pays the blur once.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "controls/common/card_painter.h"
#include "support/bench_support.h"

namespace {

const BoxShadow kCardShadow{QColor(0, 0, 0, 13), 16, QPointF(0, 7)};

// The place of the i-th card on a 1280×720 canvas: five columns, six rows, then over again.
QRectF cardBox(int i) {
  return QRectF(20 + (i % 5) * 250, 20 + (i / 5 % 6) * 115, 230, 95);
}

void BM_PaintCards(benchmark::State& state) {
  QImage canvas(1280, 720, QImage::Format_ARGB32_Premultiplied);
  const int cards = static_cast<int>(state.range(0));
  for (auto _ : state) {
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    for (int i = 0; i < cards; ++i) {
      paintCard(painter, cardBox(i), 18, Qt::white, QColor(0xE4, 0xE8, 0xF2), kCardShadow);
    }
  }
  state.counters["cards"] = cards;
}
BENCHMARK(BM_PaintCards)->Arg(30)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_PaintShadowsOnly(benchmark::State& state) {
  QImage canvas(1280, 720, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  for (auto _ : state) {
    for (int i = 0; i < 200; ++i) {
      paintBoxShadow(painter, cardBox(i), 18, kCardShadow);
    }
  }
}
BENCHMARK(BM_PaintShadowsOnly)->Unit(benchmark::kMicrosecond);

void BM_PaintBoxesOnly(benchmark::State& state) {
  QImage canvas(1280, 720, QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  for (auto _ : state) {
    for (int i = 0; i < 200; ++i) {
      paintRoundedBox(painter, cardBox(i), 18, Qt::white, QColor(0xE4, 0xE8, 0xF2));
    }
  }
}
BENCHMARK(BM_PaintBoxesOnly)->Unit(benchmark::kMicrosecond);

void BM_FirstShadowOfARadius(benchmark::State& state) {
  QImage canvas(400, 300, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&canvas);
  qreal radius = 1;
  for (auto _ : state) {
    radius += 0.001;  // a new cache entry every time: the blur itself
    paintBoxShadow(painter, QRectF(40, 40, 200, 120), radius, kCardShadow);
  }
}
BENCHMARK(BM_FirstShadowOfARadius)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  return benchsupport::runBenchmarks(argc, argv);
}
