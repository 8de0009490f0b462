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

#include "models/keyboard_variant.h"
#include "store/key_stats.h"

enum class HeatmapMeasure { errorRate, averageTime };

// Everything typed on one physical key.
struct HeatKey {
  qint64 hits = 0;
  qint64 misses = 0;
  std::optional<double> averageMs;  // weighted by hits across the key's characters
  QList<KeyConfusionCount> confusions;

  qint64 samples() const { return hits + misses; }
  bool enough() const { return samples() >= KeyStats::kEnoughSamples; }
  double errorRate() const;
};

// The statistics by key id of the layout ("a", "1", "space" …); characters without a
// key are left out.
QHash<QString, HeatKey> heatKeysFor(const KeyStats& stats);

// A key's place on the scale, 0 (calm) … 1 (alarming); none for a key too rarely typed
// (or, by time, without a timed hit). Error rates reach 1 at kAlarmingErrorRate; times
// run from the fastest to the slowest key judged (`range`).
inline constexpr double kAlarmingErrorRate = 0.10;
std::optional<double> heatLevel(const HeatKey& key, HeatmapMeasure measure,
                                std::pair<double, double> timeRange);
// The fastest and slowest average of the keys with enough keystrokes; {0, 0} for none.
std::pair<double, double> heatTimeRange(const QHash<QString, HeatKey>& keys);
// The colour of a level: green, yellow, orange, red.
QColor heatColor(double level);

// "R 键\n命中 320 次 · 错按 28 次（错误率 8%）\n平均用时 245 毫秒\n常错按成 T 12 次 · E 6 次".
QString heatKeyDescription(const QString& label, const HeatKey& key);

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
