#pragma once
// Tiles of equal width in as many columns as fit: columns = floor((W + spacing) ÷
// (minTileWidth + spacing)) within 1 … maxColumns, each tile exactly as wide as the
// columns allow, rows as tall as their tallest tile, wrapping left to right. The grid
// answers height-for-width, so it sits in vertical layouts and scroll areas whose
// width bounds it.

#include <QWidget>

class QLayout;

struct GridMetrics {
  int columns = 1;
  qreal tileWidth = 0;
};

// The columns and tile width for an available width W.
GridMetrics responsiveGridMetrics(qreal width, qreal minTileWidth, qreal spacing, int maxColumns);

class ResponsiveGrid final : public QWidget {
  Q_OBJECT

 public:
  ResponsiveGrid(qreal minTileWidth, qreal spacing, int maxColumns, QWidget* parent = nullptr);

  // Appends a tile; the grid takes ownership.
  void addTile(QWidget* tile);
  // Removes and deletes every tile.
  void clear();
  int count() const;
  QWidget* tileAt(int index) const;
  // Lays these tiles (those of them that are shown) out first, in this order, and the
  // other tiles after them in the order they were added. Empty: the order of adding.
  void setLeadingTiles(const QList<QWidget*>& tiles);

  GridMetrics metricsFor(qreal width) const;

 private:
  QLayout* _layout = nullptr;
};
