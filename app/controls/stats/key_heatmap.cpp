/*
 * Paints the heatmap and lets the learner walk its keys. The state derived for each cap comes in
 * three layers: the keys themselves (rebuildCaps), rectangles and fonts (relayout), and levels and
 * figures (refreshLevels). Painting, tooltips and the accessible table read these layers without
 * computing them again. A new variant runs all three in that order, because fresh caps have
 * neither rectangle nor level. `_walkable` and `_current` are indexes into `_caps` and have to be
 * rebuilt with it.
 */
#include "controls/stats/key_heatmap.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

#include "controls/common/focus_ring.h"
#include "controls/stats/key_heatmap_accessible.h"
#include "controls/practice/virtual_keyboard.h"
#include "theme/app_palette.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kLegendGap = 12;
constexpr qreal kLegendHeight = 18;
constexpr qreal kRampWidth = 96;
// Below this cap height the figure would be unreadable and only the label is drawn.
constexpr qreal kFigureFromHeight = 26;

}  // namespace

KeyHeatmap::KeyHeatmap(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // Comes before the accessible name is set: Qt caches the interface it first gets for a widget,
  // so the factory has to be in place by then.
  installKeyHeatmapAccessible();
  setAccessibleName(QStringLiteral("键位热力图"));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Without this flag a layout would not consult heightForWidth.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  rebuildCaps();
}

void KeyHeatmap::setStats(const KeyStats& stats) {
  _stats = stats;
  // Each step feeds the next: the time range is taken from the summed keys, and the levels need
  // both.
  _heat = heatKeysFor(_stats);
  _timeRange = heatTimeRange(_heat);
  refreshLevels();
}

void KeyHeatmap::setVariant(KeyboardVariant variant) {
  if (variant == _variant) {
    return;
  }
  _variant = variant;
  rebuildCaps();
  // The new layout may have other proportions, so the height for a given width has to be asked for
  // again.
  updateGeometry();
}

void KeyHeatmap::setMeasure(HeatmapMeasure measure) {
  if (measure == _measure) {
    return;
  }
  _measure = measure;
  refreshLevels();
}

int KeyHeatmap::heightForWidth(int width) const {
  // The same scale and limits as in relayout. If the two differed, the board and legend would no
  // longer fit the height reported here.
  const qreal scale = std::clamp(width / (_layout.width * kVirtualKeyUnit), 0.28, 1.3);
  return static_cast<int>(
      std::ceil(_layout.height * kVirtualKeyUnit * scale + kLegendGap + kLegendHeight));
}

QSize KeyHeatmap::sizeHint() const {
  return {800, heightForWidth(800)};
}

QSize KeyHeatmap::minimumSizeHint() const {
  return {300, heightForWidth(300)};
}

QRectF KeyHeatmap::keyRect(const QString& keyId) const {
  for (const Cap& cap : _caps) {
    if (cap.key.id == keyId) {
      return cap.rect;
    }
  }
  return {};
}

QColor KeyHeatmap::keyFill(const QString& keyId) const {
  for (const Cap& cap : _caps) {
    if (cap.key.id == keyId) {
      return fillOf(cap);
    }
  }
  return {};
}

QString KeyHeatmap::keyDescription(const QString& keyId) const {
  for (const Cap& cap : _caps) {
    if (cap.key.id == keyId) {
      return describe(cap);
    }
  }
  return {};
}

QString KeyHeatmap::currentKeyId() const {
  return _current >= 0 ? _caps[static_cast<std::size_t>(_current)].key.id : QString();
}

QString KeyHeatmap::walkableKeyLabel(int index) const {
  // `index` counts walkable keys, not caps, so it goes through `_walkable` first. `at` throws for
  // an index out of range; callers check it against walkableKeyCount.
  return _caps[static_cast<std::size_t>(_walkable.at(static_cast<std::size_t>(index)))].key.label;
}

QString KeyHeatmap::walkableKeyDescription(int index) const {
  return describe(_caps[static_cast<std::size_t>(_walkable.at(static_cast<std::size_t>(index)))]);
}

QRectF KeyHeatmap::walkableKeyRect(int index) const {
  return _caps[static_cast<std::size_t>(_walkable.at(static_cast<std::size_t>(index)))].rect;
}

int KeyHeatmap::currentWalkableKey() const {
  // `_walkable` never holds -1, so having no current key also ends in "not found".
  const auto found = std::find(_walkable.begin(), _walkable.end(), _current);
  return found == _walkable.end() ? -1 : static_cast<int>(found - _walkable.begin());
}

void KeyHeatmap::rebuildCaps() {
  // Taken before the caps are cleared. The walked key is carried over by id, since its index means
  // nothing in another layout.
  const QString current = currentKeyId();
  _layout = keyboardLayoutFor(_variant);
  _caps.clear();
  _walkable.clear();
  _current = -1;
  for (const KeyDef& key : _layout.keys) {
    Cap cap;
    cap.key = key;
    if (key.finger) {
      // The size before the append is the index this cap is about to get.
      _walkable.push_back(static_cast<int>(_caps.size()));
    }
    _caps.push_back(std::move(cap));
    // The first walkable key with the remembered id wins. If the new layout has none, `_current`
    // stays -1 and the next focus picks a key afresh.
    if (key.id == current && _current < 0 && key.finger) {
      _current = static_cast<int>(_caps.size()) - 1;
    }
  }
  // Goes first so that the rectangles are current when refreshLevels announces the walked key.
  relayout();
  refreshLevels();
}

void KeyHeatmap::refreshLevels() {
  for (Cap& cap : _caps) {
    const auto found = _heat.constFind(cap.key.id);
    // Keys without a finger get no statistics even if some were recorded, which keeps them out of
    // the colouring and the ranking below.
    cap.stats = cap.key.finger && found != _heat.constEnd() ? std::optional(*found) : std::nullopt;
    cap.level = cap.stats ? heatLevel(*cap.stats, _measure, _timeRange) : std::nullopt;
    cap.figure.clear();
    if (cap.level) {
      // By time, heatLevel gives a level only when there is an average, so the dereference of
      // `averageMs` holds.
      cap.figure = _measure == HeatmapMeasure::errorRate ? heatPercentText(cap.stats->errorRate())
                                                         : heatMsText(*cap.stats->averageMs);
    }
  }
  // Without focus the description names the keys most worth practising.
  std::vector<const Cap*> judged;
  for (const Cap& cap : _caps) {
    // Ranked by error rate whichever measure is shown. The pointers stay valid because `_caps` is
    // not resized here.
    if (cap.level && cap.stats->misses > 0) {
      judged.push_back(&cap);
    }
  }
  std::stable_sort(judged.begin(), judged.end(), [](const Cap* a, const Cap* b) {
    return a->stats->errorRate() > b->stats->errorRate();
  });
  QStringList worst;
  for (std::size_t i = 0; i < judged.size() && i < 3; ++i) {
    worst << judged[i]->key.label + QStringLiteral(" ") +
                 heatPercentText(judged[i]->stats->errorRate());
  }
  setAccessibleDescription(
      worst.isEmpty() ? QStringLiteral("还没有足够的按键数据，多练习几课后这里会标出易错的键")
                      : QStringLiteral("错误率最高的键：") + worst.join(QStringLiteral("、")) +
                            QStringLiteral("。用方向键逐个查看"));
  // With the focus here the description belongs to the walked key, so this replaces the summary
  // just set.
  if (hasFocus()) {
    announceCurrent();
  }
  update();
}

void KeyHeatmap::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  relayout();
}

void KeyHeatmap::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The cached fonts are derived from this widget and would otherwise keep their old look.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    relayout();
  }
}

void KeyHeatmap::relayout() {
  // Once the scale stops at 1.3, a wider widget leaves room at the sides and the board is centred
  // in it.
  _scale = std::clamp(width() / (_layout.width * kVirtualKeyUnit), 0.28, 1.3);
  const qreal s = _scale;
  const QSizeF board(_layout.width * kVirtualKeyUnit * s, _layout.height * kVirtualKeyUnit * s);
  _board = QRectF((width() - board.width()) / 2, 0, board.width(), board.height());
  // Spans the whole widget rather than the board, as the legend's text does not shrink with the
  // scale.
  _legend = QRectF(0, _board.bottom() + kLegendGap, width(), kLegendHeight);
  _labelFont = appText(this, 10.5 * s, {.weight = 600, .mono = true});
  _figureFont = appText(this, 7.5 * s, {.weight = 500});
  _legendFont = appText(this, 9.5);
  for (Cap& cap : _caps) {
    cap.rect = virtualKeyCapRect(cap.key, _board.topLeft(), s);
  }
  update();
}

QColor KeyHeatmap::fillOf(const Cap& cap) const {
  const AppPalette& palette = AppPalette::of(this);
  if (!cap.key.finger) {
    return withOpacity(palette.subtle, 0.5);
  }
  if (!cap.level) {
    return palette.subtle;
  }
  // The tint grows stronger as well as redder: opacity 0.22 at level 0, 0.52 at 0.5 and 0.82 at 1.
  // paintLegend repeats this formula for its ramp, so change both together.
  return withOpacity(heatColor(*cap.level), 0.22 + 0.6 * *cap.level);
}

QString KeyHeatmap::describe(const Cap& cap) const {
  if (!cap.key.finger) {
    return cap.key.label + QStringLiteral(" 键：练习里不会用到");
  }
  // An empty record has no samples, which yields the text for a key not practised yet.
  return heatKeyDescription(cap.key.label, cap.stats.value_or(HeatKey{}));
}

int KeyHeatmap::capAt(const QPointF& point) const {
  for (std::size_t i = 0; i < _caps.size(); ++i) {
    if (_caps[i].rect.contains(point)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

bool KeyHeatmap::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    const int index = capAt(help->pos());
    if (index < 0) {
      // In the gaps between caps the tip of the last key is withdrawn.
      QToolTip::hideText();
      event->ignore();
      return true;
    }
    const Cap& cap = _caps[static_cast<std::size_t>(index)];
    // The rectangle tells Qt to keep the tip only while the pointer stays on this cap.
    QToolTip::showText(help->globalPos(), describe(cap), this, cap.rect.toAlignedRect());
    return true;
  }
  return QWidget::event(event);
}

void KeyHeatmap::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // A key walked to or clicked earlier is kept, so returning focus resumes there.
  if (_current < 0) {
    // Start on the key most worth a look: the highest on the scale, else the first.
    int best = -1;
    for (std::size_t i = 0; i < _caps.size(); ++i) {
      const Cap& cap = _caps[i];
      if (!cap.key.finger) {
        continue;
      }
      // -1 ranks a key without a level below a calm one at 0. The strict comparison keeps the
      // earlier key on a tie, so with nothing judged the first walkable key is chosen.
      if (best < 0 ||
          cap.level.value_or(-1) > _caps[static_cast<std::size_t>(best)].level.value_or(-1)) {
        best = static_cast<int>(i);
      }
    }
    _current = best;
  }
  announceCurrent();
  update();
}

void KeyHeatmap::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // Puts the summary of the worst keys back as the description; the widget no longer has the
  // focus, so the walked key is not announced over it.
  refreshLevels();
}

void KeyHeatmap::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
      moveCurrent(-1, 0);
      break;
    case Qt::Key_Right:
      moveCurrent(1, 0);
      break;
    case Qt::Key_Up:
      moveCurrent(0, -1);
      break;
    case Qt::Key_Down:
      moveCurrent(0, 1);
      break;
    default:
      // Other keys go to the base class, and the early return keeps them from being accepted, so
      // that a parent can still use them.
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
}

void KeyHeatmap::moveCurrent(int dx, int dy) {
  if (_current < 0) {
    return;
  }
  const Cap& from = _caps[static_cast<std::size_t>(_current)];
  int next = -1;
  // Left and right ignore rows and stop at either end of the list without wrapping.
  if (dx != 0) {
    // Along the layout's order of keys, skipping those lessons never ask for.
    for (int i = _current + dx; i >= 0 && i < static_cast<int>(_caps.size()); i += dx) {
      if (_caps[static_cast<std::size_t>(i)].key.finger) {
        next = i;
        break;
      }
    }
  } else {
    // The nearest key of the neighbouring row, by the centres' horizontal distance.
    std::optional<double> rowY;
    for (std::size_t i = 0; i < _caps.size(); ++i) {
      const Cap& cap = _caps[i];
      const double y = cap.key.y;
      // Keeps only walkable keys strictly beyond the current row. With rows at 0, 1, 2 and 3,
      // going down from 1 leaves 2 and 3, of which the smaller is taken. A row without walkable
      // keys is thus stepped over.
      if (!cap.key.finger || (dy > 0 ? y <= from.key.y : y >= from.key.y)) {
        continue;
      }
      if (!rowY || (dy > 0 ? y < *rowY : y > *rowY)) {
        rowY = y;
      }
    }
    qreal bestDistance = 0;
    for (std::size_t i = 0; rowY && i < _caps.size(); ++i) {
      const Cap& cap = _caps[i];
      // The exact comparison of y works because `rowY` was copied from one of these same keys, not
      // computed.
      if (!cap.key.finger || cap.key.y != *rowY) {
        continue;
      }
      // Measured in pixels. A later key has to be nearer by more than half a pixel: at 20.0 and
      // then 19.8 the earlier one stays, so rounding cannot decide a tie.
      const qreal distance = std::abs(cap.rect.center().x() - from.rect.center().x());
      // Between two keys equally near (rows are offset by half a key) the left one.
      if (next < 0 || distance < bestDistance - 0.5) {
        next = static_cast<int>(i);
        bestDistance = distance;
      }
    }
  }
  // At the edge of the board the current key and its tip stay as they are.
  if (next < 0) {
    return;
  }
  _current = next;
  announceCurrent();
  const Cap& cap = _caps[static_cast<std::size_t>(_current)];
  // Placed at the cap's lower left corner, as the pointer may be anywhere during keyboard use.
  QToolTip::showText(mapToGlobal(cap.rect.bottomLeft().toPoint()), describe(cap), this,
                     cap.rect.toAlignedRect());
  update();
}

void KeyHeatmap::announceCurrent() {
  // Every place that sets `_current` to a key checks for a finger first, so a current key has a
  // position among the walkable ones.
  if (_current >= 0) {
    setAccessibleDescription(describe(_caps[static_cast<std::size_t>(_current)]));
    announceKeyHeatmapFocus(this, currentWalkableKey());
  }
}

void KeyHeatmap::mousePressEvent(QMouseEvent* event) {
  // A click picks the key the arrows go on from; the focus comes with it.
  const int index = capAt(event->position());
  if (index >= 0 && _caps[static_cast<std::size_t>(index)].key.finger) {
    _current = index;
    // Without the focus nothing is announced here; focusInEvent does so when the focus arrives and
    // finds `_current` set.
    if (hasFocus()) {
      announceCurrent();
    }
    update();
  }
  QWidget::mousePressEvent(event);
}

void KeyHeatmap::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QRectF damage = event->rect();
  for (const Cap& cap : _caps) {
    // The margin of 3 is that of the focus ring, which reaches outside its cap.
    if (damage.intersects(cap.rect.adjusted(-3, -3, 3, 3))) {
      paintCap(painter, cap);
    }
  }
  // Drawn after the caps so that a neighbour's fill cannot cover the ring. Its radius grows by the
  // same 3 as its rectangle, which keeps the corners parallel.
  if (_current >= 0) {
    const Cap& cap = _caps[static_cast<std::size_t>(_current)];
    paintFocusRing(painter, *this, cap.rect.adjusted(-3, -3, 3, 3),
                   virtualKeyCapRadius(_scale) + 3);
  }
  if (damage.intersects(_legend)) {
    paintLegend(painter);
  }
}

void KeyHeatmap::paintCap(QPainter& painter, const Cap& cap) const {
  const AppPalette& palette = AppPalette::of(this);
  const qreal s = _scale;
  const qreal radius = virtualKeyCapRadius(s);
  // At level 0.55 the tint's opacity is 0.22 + 0.33 = 0.55; beyond that the label turns white to
  // stand out from it.
  const bool strong = cap.level && *cap.level > 0.55;
  QColor label = palette.text;
  if (!cap.key.finger) {
    label = withOpacity(palette.textFaint, 0.6);
  } else if (!cap.level) {
    label = palette.textFaint;
  } else if (strong) {
    label = Qt::white;
  }
  // Only walkable keys without a level get an outline, never thinner than 0.8 however small the
  // board.
  painter.setPen(cap.level || !cap.key.finger ? QPen(Qt::NoPen)
                                              : QPen(palette.border, std::max(0.8, 0.8 * s)));
  painter.setBrush(fillOf(cap));
  painter.drawRoundedRect(cap.rect, radius, radius);

  const bool withFigure = !cap.figure.isEmpty() && cap.rect.height() >= kFigureFromHeight;
  QRectF labelBox = cap.rect.adjusted(2 * s, 0, -2 * s, 0);
  if (withFigure) {
    // The label sits at the bottom of the upper 60 percent, the figure at the top of the rest, so
    // the two meet closely.
    labelBox.setBottom(cap.rect.top() + cap.rect.height() * 0.6);
  }
  QFont font = _labelFont;
  const qreal natural = QFontMetricsF(font).horizontalAdvance(cap.key.label);
  if (natural > labelBox.width() && natural > 0 && labelBox.width() > 0) {
    // Shrinks a label that is too wide: 40 pixels of text in a box of 30 gets three quarters of
    // the size. `font` is a copy, so other caps keep theirs.
    setPixelSizeF(font, pixelSizeF(font) * labelBox.width() / natural);
  }
  painter.setFont(font);
  painter.setPen(label);
  painter.drawText(labelBox, withFigure ? Qt::AlignHCenter | Qt::AlignBottom : Qt::AlignCenter,
                   cap.key.label);
  if (withFigure) {
    painter.setFont(_figureFont);
    painter.setPen(withOpacity(label, strong ? 0.9 : 0.7));
    painter.drawText(QRectF(cap.rect.left(), labelBox.bottom() + 1, cap.rect.width(),
                            cap.rect.bottom() - labelBox.bottom() - 1),
                     Qt::AlignHCenter | Qt::AlignTop, cap.figure);
  }
}

void KeyHeatmap::paintLegend(QPainter& painter) const {
  const AppPalette& palette = AppPalette::of(this);
  const bool byError = _measure == HeatmapMeasure::errorRate;
  // The range is {0, 0} when no key could be judged by time; the ends then carry words without
  // figures.
  const bool timed = _timeRange.second > 0;
  const QString low = byError
                          ? QStringLiteral("错误率 0%")
                          : (timed ? QStringLiteral("快 %1 毫秒").arg(heatMsText(_timeRange.first))
                                   : QStringLiteral("快"));
  const QString high =
      byError ? heatPercentText(kAlarmingErrorRate) + QStringLiteral(" 以上")
              : (timed ? QStringLiteral("慢 %1 毫秒").arg(heatMsText(_timeRange.second))
                       : QStringLiteral("慢"));
  const QString neutral = QStringLiteral("样本不足（少于 %1 次）").arg(KeyStats::kEnoughSamples);
  const QFontMetricsF metrics(_legendFont);
  const qreal swatch = 12;
  const qreal gap = 6;
  // Must add up the same widths and gaps as the drawing below, or the legend is no longer centred.
  const qreal total = metrics.horizontalAdvance(low) + gap + kRampWidth + gap +
                      metrics.horizontalAdvance(high) + 24 + swatch + gap +
                      metrics.horizontalAdvance(neutral);
  // A legend wider than the widget starts at the left edge, so that its beginning stays visible.
  qreal x = std::max(0.0, _legend.center().x() - total / 2);
  const qreal mid = _legend.center().y();
  painter.setFont(_legendFont);
  // Draws at `x` and moves `x` past the text and one gap, so the order of the calls below is the
  // order on screen.
  const auto text = [&](const QString& value) {
    const qreal w = metrics.horizontalAdvance(value);
    painter.setPen(palette.textFaint);
    painter.drawText(QRectF(x, _legend.top(), w + 1, _legend.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, value);
    x += w + gap;
  };
  text(low);
  QLinearGradient ramp(x, 0, x + kRampWidth, 0);
  // The stops sit at the thirds where heatColor has its four colours, so the gradient blends
  // between the same neighbours as the caps.
  for (const double stop : {0.0, 1.0 / 3, 2.0 / 3, 1.0}) {
    ramp.setColorAt(stop, withOpacity(heatColor(stop), 0.22 + 0.6 * stop));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(ramp);
  painter.drawRoundedRect(QRectF(x, mid - 5, kRampWidth, 10), 5, 5);
  x += kRampWidth + gap;
  text(high);
  // The last text has already added one gap, which is taken off the 24 counted in `total`.
  x += 24 - gap;
  // The same fill and border colour as a cap without a level.
  painter.setPen(QPen(palette.border, 1));
  painter.setBrush(palette.subtle);
  painter.drawRoundedRect(QRectF(x, mid - swatch / 2, swatch, swatch), 3, 3);
  x += swatch + gap;
  text(neutral);
}
