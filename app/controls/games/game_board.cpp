#include "controls/games/game_board.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "controls/games/game_board_paint.h"
#include "controls/games/game_stage.h"
#include "engine/game_base.h"
#include "theme/banded_paint.h"
#include "theme/text_scaler.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

// Past these the kept measurements start again rather than growing with every word a
// long game ever showed.
constexpr qsizetype kMaxMeasurements = 4000;
// Strips no taller than this are painted whole: nothing a board draws fills enough
// spans in so few rows to wake the raster engine's threads.
constexpr int kFlatRows = 16;

QRect touchedArea(const QRectF& bounds) {
  return bounds.toAlignedRect().adjusted(-1, -1, 1, 1);
}

}  // namespace

GameBoard::GameBoard(GameEngineBase& engine, const QString& accessibleName, QWidget* parent)
    : QWidget(parent), _engine(engine) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAccessibleName(accessibleName);
  connect(&engine, &GameEngineBase::changed, this, &GameBoard::engineChanged);
}

void GameBoard::engineChanged() {
  checkLook();
  const bool playing = _engine.state() == GameState::playing;
  measuredAt(size());
  // A fresh run, not one resumed from a pause.
  if (playing && !_playing && _engine.elapsed() == 0)
    prepareRun();
  _playing = playing;
  Items items;
  collectItems(items);
  keyStills(items);
  if (_itemsStale) {
    update();
  } else {
    const QRegion area = changedArea(_items, items);
    if (!area.isEmpty())
      update(area);
  }
  _items = std::move(items);
  _itemsStale = false;
  pruneStills();
  const QString summary = describe();
  if (summary != accessibleDescription())
    setAccessibleDescription(summary);
}

QRegion GameBoard::changedArea(const Items& before, const Items& after) {
  QHash<size_t, qsizetype> earlier;
  earlier.reserve(static_cast<qsizetype>(before.size()));
  for (qsizetype i = 0; i < static_cast<qsizetype>(before.size()); ++i)
    earlier.insert(before[i].key, i);
  std::vector<bool> kept(before.size(), false);
  QRegion area;
  const auto touched = touchedArea;
  for (const Item& item : after) {
    const auto found = earlier.constFind(item.key);
    if (found == earlier.cend())
      area += touched(item.bounds);
    else
      kept[*found] = true;
  }
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (!kept[i])
      area += touched(before[i].bounds);
  }
  return area;
}

void GameBoard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _itemsStale = true;
  measuredAt(size());
}

void GameBoard::measuredAt(const QSize& size) {
  // A hidden board hears of its size only when it is first painted or shown, after a
  // run may have measured at that very size: only another size drops the measurements.
  if (size == _measuredSize)
    return;
  _measuredSize = size;
  forgetMeasurements();
}

void GameBoard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Fonts and colours the items were measured with may be gone.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange ||
      event->type() == QEvent::StyleChange) {
    _itemsStale = true;
    forgetMeasurements();
    update();
  }
}

void GameBoard::pruneStills() {
  qsizetype still = 0;
  for (const Item& item : _items) still += item.still ? 1 : 0;
  if (_stills.size() <= still)
    return;
  // Only the images of pieces still on the board are kept.
  QHash<size_t, QPixmap> kept;
  for (const Item& item : _items) {
    if (!item.still)
      continue;
    const auto found = _stills.constFind(item.stillKey);
    if (found != _stills.cend())
      kept.insert(item.stillKey, *found);
  }
  _stills = std::move(kept);
}

void GameBoard::textScaleMayHaveChanged() {
  _scaleChecked = false;
}

bool GameBoard::event(QEvent* event) {
  // Shown again after a while away: the text scale may have moved on meanwhile.
  if (event->type() == QEvent::Show)
    _scaleChecked = false;
  return QWidget::event(event);
}

bool GameBoard::checkLook() {
  const QString skin = ThemeTokens::activeSkinID();
  // Finding the text scale walks every parent; it is looked up again only when it may
  // have changed, not on every frame.
  double scale = _scale;
  if (!_scaleChecked) {
    scale = textScalerOf(this)->scale(100);
    _scaleChecked = true;
  }
  if (scale == _scale && skin == _skin)
    return false;
  _scale = scale;
  _skin = skin;
  _itemsStale = true;
  forgetMeasurements();
  return true;
}

void GameBoard::forgetMeasurements() {
  _stills.clear();
  _fonts.clear();
  _advances.clear();
  _heights.clear();
  _capsuleSizes.clear();
}

void GameBoard::prepareRun() {
  if (auto* stage = qobject_cast<GameStage*>(parentWidget()))
    stage->prepareBackground();
  // The capsule's first paint loads its icon face (which empties the font cache) and
  // its fonts; better before the glyphs of the words are loaded than in the first frame.
  const BufferCapsule shown = capsule(QStringLiteral("输入拼音"), QStringLiteral("输入单词"),
                                      QStringLiteral("词"), QStringLiteral("cí"));
  QImage scratch(8, 8, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&scratch);
  shown.paint(painter, QPointF(0, 0), this);
}

void GameBoard::keyStills(Items& items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    Item& item = items[i];
    if (!item.still)
      continue;
    size_t key = item.key;
    const QRect area = touchedArea(item.bounds);
    for (std::size_t below = 0; below < i; ++below) {
      if (area.intersects(touchedArea(items[below].bounds)))
        key = qHashMulti(key, items[below].key);
    }
    item.stillKey = key;
  }
}

const QPixmap& GameBoard::stillImage(qsizetype index, qreal ratio) {
  if (ratio != _stillsRatio) {
    _stills.clear();
    _stillsRatio = ratio;
  }
  const Item& item = _items[index];
  const auto found = _stills.constFind(item.stillKey);
  if (found != _stills.cend())
    return *found;
  const QRect area = item.bounds.toAlignedRect();
  QPixmap image((QSizeF(area.size()) * ratio).toSize());
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  // The stage under the piece first: drawn over it, text and edges blend as they do on
  // the board (into a transparent image, antialiased text comes out lighter).
  if (auto* stage = qobject_cast<GameStage*>(parentWidget())) {
    stage->prepareBackground();
    const QPixmap& backdrop = stage->background();
    const QRectF source(QPointF(area.topLeft() + pos()) * ratio, QSizeF(area.size()) * ratio);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(QRectF(QPointF(0, 0), QSizeF(area.size())), backdrop, source);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // A whole-pixel shift: the piece lands on the same pixel grid as on the board.
  painter.translate(-area.topLeft());
  const QRect touched = touchedArea(item.bounds);
  for (qsizetype below = 0; below < index; ++below) {
    const Item& under = _items[below];
    if (touched.intersects(touchedArea(under.bounds)))
      drawItem(painter, below, ratio);
  }
  item.paint(painter);
  painter.end();
  return *_stills.insert(item.stillKey, image);
}

void GameBoard::drawItem(QPainter& painter, qsizetype index, qreal ratio) {
  const Item& item = _items[index];
  if (item.still) {
    painter.drawPixmap(item.bounds.toAlignedRect().topLeft(), stillImage(index, ratio));
    return;
  }
  painter.save();
  item.paint(painter);
  painter.restore();
}

void GameBoard::paintEvent(QPaintEvent* event) {
  // A look that changed between frames (a paused game) needs the whole board again.
  if (checkLook())
    update();
  if (_itemsStale) {
    _items.clear();
    collectItems(_items);
    keyStills(_items);
    _itemsStale = false;
    pruneStills();
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QRegion& damaged = event->region();
  const QRect bounding = damaged.boundingRect();
  const int radius = static_cast<int>(std::ceil(GameStage::kRadius));
  // Only a repaint that reaches a rounded corner needs the outline as its clip.
  if (!rect().adjusted(radius, 0, -radius, 0).contains(bounding) &&
      !rect().adjusted(0, radius, 0, -radius).contains(bounding))
    painter.setClipPath(GameStage::outline(size()));
  const bool whole = bounding.contains(rect());
  const qreal ratio = devicePixelRatioF();
  for (qsizetype i = 0; i < static_cast<qsizetype>(_items.size()); ++i) {
    if (_items[i].still && (whole || damaged.intersects(touchedArea(_items[i].bounds))))
      (void)stillImage(i, ratio);
  }
  const auto paintBand = [this, whole, ratio](QPainter& painter, const QRect& band) {
    for (qsizetype i = 0; i < static_cast<qsizetype>(_items.size()); ++i) {
      if (whole || band.intersects(touchedArea(_items[i].bounds)))
        drawItem(painter, i, ratio);
    }
  };
  // The usual frame repaints a few flat strips (a word's or a bar's rows): cut into
  // bands they would be painted twice over for nothing.
  bool flat = true;
  for (const QRect& part : damaged) flat = flat && part.height() <= kFlatRows;
  if (!flat) {
    paintInBands(painter, damaged, paintBand);
    return;
  }
  for (const QRect& part : damaged) {
    painter.save();
    painter.setClipRect(part, Qt::IntersectClip);
    paintBand(painter, part);
    painter.restore();
  }
}

bool GameBoard::chineseLevel() const {
  return _engine.level().script == GameScript::chinese;
}

BufferCapsule GameBoard::capsule(const QString& chineseHint, const QString& englishHint,
                                 std::optional<QString> wordText,
                                 std::optional<QString> wordPinyin) const {
  const bool chinese = chineseLevel();
  return BufferCapsule({.chineseScript = chinese,
                        .input = _engine.input(),
                        .hint = chinese ? chineseHint : englishHint,
                        .wordText = std::move(wordText),
                        .wordPinyin = std::move(wordPinyin),
                        .combo = _engine.combo()});
}

QSizeF GameBoard::capsuleSize(const BufferCapsule& buffer) const {
  const size_t key = buffer.key();
  const auto known = _capsuleSizes.constFind(key);
  if (known != _capsuleSizes.cend())
    return *known;
  if (_capsuleSizes.size() > kMaxMeasurements)
    _capsuleSizes.clear();
  return *_capsuleSizes.insert(key, buffer.size(this));
}

QFont GameBoard::font(qreal size, int weight, bool mono, qreal letterSpacing) const {
  for (const FontEntry& entry : _fonts) {
    if (entry.size == size && entry.weight == weight && entry.mono == mono &&
        entry.letterSpacing == letterSpacing)
      return entry.font;
  }
  QFont made = boardFont(this, size, weight, mono);
  if (letterSpacing != 0)
    made.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  _fonts.push_back({size, weight, mono, letterSpacing, made});
  return _fonts.back().font;
}

qreal GameBoard::advance(const QFont& font, const QString& text) const {
  TextKey key{font, text};
  const auto known = _advances.constFind(key);
  if (known != _advances.cend())
    return *known;
  if (_advances.size() > kMaxMeasurements)
    _advances.clear();
  return *_advances.insert(std::move(key), textWidth(font, text));
}

qreal GameBoard::lineHeight(const QFont& font) const {
  const auto known = _heights.constFind(font);
  if (known != _heights.cend())
    return *known;
  return *_heights.insert(font, QFontMetricsF(font).height());
}

QFont GameBoard::fitted(const QFont& font, const QString& text, qreal width) const {
  const qreal natural = advance(font, text);
  if (natural <= width || natural <= 0 || width <= 0)
    return font;
  QFont smaller = font;
  setPixelSizeF(smaller, std::max<qreal>(6, pixelSizeF(font) * width / natural));
  return smaller;
}

QString GameBoard::typedSummary() const {
  if (_engine.input().isEmpty())
    return {};
  return QStringLiteral(" · 已输入 ") + _engine.input();
}
