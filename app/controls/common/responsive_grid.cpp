/*
 * Arranges tiles in equal columns through a custom QLayout that ResponsiveGrid owns and hands its
 * tiles to. One routine, arrange(), serves both questions a layout must answer: heightForWidth()
 * runs it as a dry measurement, and setGeometry() runs it again to move the tiles. Both take their
 * columns from responsiveGridMetrics(), so the measured height matches the placement. The last
 * measured height is cached until invalidate() is called.
 */
#include "controls/common/responsive_grid.h"

#include <QLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Lays out widget items in the grid's rows; heights come from each tile.
class GridLayout final : public QLayout {
 public:
  GridLayout(QWidget* parent, qreal minTileWidth, qreal spacing, int maxColumns)
      : QLayout(parent), _minTileWidth(minTileWidth), _spacing(spacing), _maxColumns(maxColumns) {
    setContentsMargins(0, 0, 0, 0);
  }
  // Deletes the layout items but not their widgets, which belong to the parent widget.
  ~GridLayout() override {
    for (QLayoutItem* item : std::as_const(_items)) {
      delete item;
    }
  }

  GridMetrics metrics(qreal width) const {
    return responsiveGridMetrics(width, _minTileWidth, _spacing, _maxColumns);
  }

  void addItem(QLayoutItem* item) override {
    _items.append(item);
    invalidate();
  }
  int count() const override { return static_cast<int>(_items.size()); }
  QLayoutItem* itemAt(int index) const override { return _items.value(index); }
  QLayoutItem* takeAt(int index) override {
    if (index < 0 || index >= _items.size()) {
      return nullptr;
    }
    invalidate();
    // Drops the item from the leading list as well, which would otherwise keep a pointer to an
    // item the caller may delete.
    _leading.removeAll(_items.at(index));
    return _items.takeAt(index);
  }
  // Widgets that are not in the layout are skipped, so tiles have to be added first. List each
  // tile once, as every entry takes a cell. An unchanged list causes no new layout.
  void setLeading(const QList<QWidget*>& widgets) {
    QList<QLayoutItem*> leading;
    for (QWidget* widget : widgets) {
      const int index = indexOf(widget);
      if (index >= 0)
        leading.append(_items.at(index));
    }
    if (leading != _leading) {
      _leading = leading;
      invalidate();
    }
  }
  Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    // Layouts above ask several times per pass; a grid of hundreds of tiles answers once.
    if (width != _cachedWidth) {
      _cachedWidth = width;
      // Only the width of this rectangle matters when nothing is placed.
      _cachedHeight = arrange(QRect(0, 0, width, 0), false);
    }
    return _cachedHeight;
  }
  // Qt calls this when a child's size hint or visibility changes, so the cached height must be
  // dropped here; -1 matches no real width.
  void invalidate() override {
    _cachedWidth = -1;
    QLayout::invalidate();
  }
  QSize sizeHint() const override { return minimumSize(); }
  // A width of 0 lets the grid shrink freely; the full height comes from heightForWidth(), not
  // from here.
  QSize minimumSize() const override {
    int height = 0;
    for (QLayoutItem* item : _items) {
      height = std::max(height, item->minimumSize().height());
    }
    return {0, height};
  }
  void setGeometry(const QRect& rect) override {
    QLayout::setGeometry(rect);
    arrange(rect, true);
  }

 private:
  static int tileHeight(QLayoutItem* item, int width) {
    if (item->hasHeightForWidth()) {
      return item->heightForWidth(width);
    }
    return item->sizeHint().height();
  }

  // Places the items (when `apply`) and returns the total height.
  int arrange(const QRect& rect, bool apply) const {
    // Hidden tiles count as empty and take no cell, so the ones after them move up.
    const QList<QLayoutItem*> visible = [this] {
      QList<QLayoutItem*> shown;
      for (QLayoutItem* item : _leading) {
        if (!item->isEmpty()) {
          shown.append(item);
        }
      }
      for (QLayoutItem* item : _items) {
        if (!item->isEmpty() && !_leading.contains(item)) {
          shown.append(item);
        }
      }
      return shown;
    }();
    if (visible.isEmpty()) {
      return 0;
    }
    const GridMetrics m = metrics(rect.width());
    qreal y = rect.y();
    for (qsizetype rowStart = 0; rowStart < visible.size(); rowStart += m.columns) {
      const qsizetype rowEnd = std::min<qsizetype>(rowStart + m.columns, visible.size());
      int rowHeight = 0;
      for (qsizetype i = rowStart; i < rowEnd; ++i) {
        const int column = static_cast<int>(i - rowStart);
        // Both edges are rounded from the exact position, so errors do not add up across a row. In
        // a width of 400 with 3 columns and spacing 12, a tile is 125.33 wide: the tiles span 0 to
        // 125, 137 to 263 and 275 to 400.
        const int left = static_cast<int>(std::round(rect.x() + column * (m.tileWidth + _spacing)));
        const int right = static_cast<int>(
            std::round(rect.x() + column * (m.tileWidth + _spacing) + m.tileWidth));
        const int h = tileHeight(visible[i], right - left);
        rowHeight = std::max(rowHeight, h);
        if (apply) {
          // Each tile keeps its own height at the top of the row; a shorter one is not stretched
          // to rowHeight.
          visible[i]->setGeometry(QRect(left, static_cast<int>(std::round(y)), right - left, h));
        }
      }
      y += rowHeight;
      if (rowEnd < visible.size()) {
        y += _spacing;
      }
    }
    return static_cast<int>(std::ceil(y - rect.y()));
  }

  QList<QLayoutItem*> _items;
  QList<QLayoutItem*> _leading;  // laid out first; a subset of _items
  mutable int _cachedWidth = -1;
  mutable int _cachedHeight = 0;
  qreal _minTileWidth = 0;
  qreal _spacing = 0;
  int _maxColumns = 1;
};

}  // namespace

GridMetrics responsiveGridMetrics(qreal width, qreal minTileWidth, qreal spacing, int maxColumns) {
  const qreal w = std::max<qreal>(0, width);
  // n tiles need n * minTileWidth + (n - 1) * spacing, which solved for n gives this quotient. For
  // width 400, minimum 120 and spacing 12 it is 412 / 132, so 3 columns. The divisor must be above
  // zero.
  const int fit = static_cast<int>(std::floor((w + spacing) / (minTileWidth + spacing)));
  // At least one column remains even when none fits, and that tile is then narrower than the
  // minimum: width 100 gives one tile of 100. The loop in arrange() also relies on a step of at
  // least 1.
  const int columns = std::clamp(fit, 1, std::max(1, maxColumns));
  return {columns, std::max<qreal>(0, (w - (columns - 1) * spacing) / columns)};
}

ResponsiveGrid::ResponsiveGrid(qreal minTileWidth, qreal spacing, int maxColumns, QWidget* parent)
    : QWidget(parent), _layout(new GridLayout(this, minTileWidth, spacing, maxColumns)) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Without this flag, layouts above would not ask for the height that goes with a width.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

void ResponsiveGrid::addTile(QWidget* tile) {
  _layout->addWidget(tile);
}

void ResponsiveGrid::clear() {
  // The item leaves the layout before its widget is deleted, because Qt would otherwise remove and
  // delete the item itself when the child goes. Pointers to the tiles are dead afterwards.
  while (QLayoutItem* item = _layout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
}

void ResponsiveGrid::setLeadingTiles(const QList<QWidget*>& tiles) {
  // The cast holds because the constructor is the one place that sets _layout.
  static_cast<GridLayout*>(_layout)->setLeading(tiles);
}

int ResponsiveGrid::count() const {
  return _layout->count();
}

QWidget* ResponsiveGrid::tileAt(int index) const {
  QLayoutItem* item = _layout->itemAt(index);
  return item != nullptr ? item->widget() : nullptr;
}

GridMetrics ResponsiveGrid::metricsFor(qreal width) const {
  return static_cast<GridLayout*>(_layout)->metrics(width);
}
