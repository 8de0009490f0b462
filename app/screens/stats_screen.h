#pragma once
// The statistics of every record: four figures, the speed and accuracy trends of the
// last twenty practice runs (side by side from 760 pixels of width, else stacked), the
// average speed per practice mode, a heatmap of the keyboard by the per-key accuracy
// (or time), and the newest sixty records, sixty more with each "显示更多"; an
// invitation when there are none yet. A card leads to the mistake notebook.
// "清空记录" removes every record after a confirmation. Reads the store afresh after
// every store change.

#include <QWidget>

#include "controls/stats/key_heatmap.h"
#include "routes.h"

class QLayout;
class QVBoxLayout;
class ScreenColumn;

// Whether the two trend cards stand side by side in a row of `width` pixels.
bool trendCardsSideBySide(qreal width);

class StatsScreen final : public QWidget {
  Q_OBJECT

 public:
  // `onNavigate` opens the mistake notebook from its card; without it the card only
  // informs.
  explicit StatsScreen(QWidget* parent = nullptr, Navigate onNavigate = {});

 private:
  void rebuild();
  QLayout* makeHeader(bool hasRecords);
  QWidget* makeStatTiles();
  QWidget* makeMistakesCard();
  QWidget* makeTrendRow();
  QWidget* makeModeCard();
  QWidget* makeHeatmapCard();
  QWidget* _chartCard(QWidget* chart, const QString& subtitle, const QString& title);
  void _recordsSection(QVBoxLayout* column);
  void showMoreRecords(QWidget* list, QWidget* more);
  QWidget* _emptyState();
  void _confirmClear();

  Navigate _onNavigate;
  ScreenColumn* _page = nullptr;
  // The heatmap's measure survives the rebuilds that every store change brings.
  HeatmapMeasure _heatmapMeasure = HeatmapMeasure::errorRate;
  // How many records the list shows; "显示更多" adds to it, and it survives rebuilds.
  qsizetype _listedRecords = 0;
};
