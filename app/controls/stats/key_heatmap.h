#pragma once
// The learner's keyboard as a heatmap, under the charts of the statistics screen: the
// keyboard variant in use, laid out with the virtual keyboard's geometry, each key
// tinted by its share of misses or (switched by the owner) by its average time, from
// calm green to alarming red, with the figure on the cap and a legend underneath. Keys
// typed too rarely to judge stay neutral. Every character typed on a key counts for it
// (the 1 key holds "1" and "!"). A tooltip per key gives hits, misses and the keys
// typed in its place; from the keyboard (or with a click) the arrows walk the keys and
// show the same text. Screen readers see a table of the keys lessons ask for
// (key_heatmap_accessible), the walked key as its focused cell.
//
// Geometry and fonts are computed on resize and on a variant change, the per-key
// figures when the statistics or the measure change.

#include <QFont>
#include <QHash>
#include <QList>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

#include "controls/stats/heat_key.h"
#include "models/keyboard_variant.h"
#include "store/key_stats.h"

class KeyHeatmap final : public QWidget {
  Q_OBJECT

 public:
  explicit KeyHeatmap(QWidget* parent = nullptr);

  void setStats(const KeyStats& stats);
  void setVariant(KeyboardVariant variant);
  void setMeasure(HeatmapMeasure measure);
  HeatmapMeasure measure() const { return _measure; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // For tests: a cap's rectangle, fill and description (first key with this id); the
  // key the arrows are on.
  QRectF keyRect(const QString& keyId) const;
  QColor keyFill(const QString& keyId) const;
  QString keyDescription(const QString& keyId) const;
  QString currentKeyId() const;

  // The keys lessons ask for, the ones the arrows walk, in layout order: their count,
  // label, description and rectangle, and which of them the arrows are on (-1: none).
  int walkableKeyCount() const { return static_cast<int>(_walkable.size()); }
  QString walkableKeyLabel(int index) const;
  QString walkableKeyDescription(int index) const;
  QRectF walkableKeyRect(int index) const;
  int currentWalkableKey() const;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Cap {
    KeyDef key;
    QRectF rect;
    std::optional<HeatKey> stats;
    std::optional<double> level;
    QString figure;  // "8%" or "245", drawn under the label
  };

  void rebuildCaps();
  void relayout();
  void refreshLevels();
  void moveCurrent(int dx, int dy);
  void announceCurrent();
  int capAt(const QPointF& point) const;
  QColor fillOf(const Cap& cap) const;
  QString describe(const Cap& cap) const;
  void paintCap(QPainter& painter, const Cap& cap) const;
  void paintLegend(QPainter& painter) const;

  KeyStats _stats;
  QHash<QString, HeatKey> _heat;
  std::pair<double, double> _timeRange{0, 0};
  KeyboardVariant _variant = KeyboardVariant::full104;
  HeatmapMeasure _measure = HeatmapMeasure::errorRate;
  KeyboardLayoutData _layout;
  std::vector<Cap> _caps;
  std::vector<int> _walkable;  // indexes of the caps with a finger
  int _current = -1;           // the cap the arrows are on
  qreal _scale = 1;
  QRectF _board;
  QRectF _legend;
  QFont _labelFont;
  QFont _figureFont;
  QFont _legendFont;
};
