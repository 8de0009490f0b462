#include "controls/games/game_board.h"

#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "controls/games/game_stage.h"
#include "engine/game_base.h"
#include "theme/banded_paint.h"

GameBoard::GameBoard(GameEngineBase& engine, const QString& accessibleName, QWidget* parent)
    : QWidget(parent), _engine(engine) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAccessibleName(accessibleName);
  connect(&engine, &GameEngineBase::changed, this, &GameBoard::engineChanged);
}

void GameBoard::engineChanged() {
  Items items;
  collectItems(items);
  if (_itemsStale) {
    update();
  } else {
    const QRegion area = changedArea(_items, items);
    if (!area.isEmpty())
      update(area);
  }
  _items = std::move(items);
  _itemsStale = false;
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
  const auto touched = [](const QRectF& bounds) {
    return bounds.toAlignedRect().adjusted(-1, -1, 1, 1);
  };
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
}

void GameBoard::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Fonts and colours the items were measured with may be gone.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange ||
      event->type() == QEvent::StyleChange) {
    _itemsStale = true;
    update();
  }
}

void GameBoard::paintEvent(QPaintEvent* event) {
  if (_itemsStale) {
    _items.clear();
    collectItems(_items);
    _itemsStale = false;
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
  paintInBands(painter, damaged, [this, whole](QPainter& painter, const QRect& band) {
    for (const Item& item : _items) {
      if (!whole && !band.intersects(item.bounds.toAlignedRect().adjusted(-1, -1, 1, 1)))
        continue;
      painter.save();
      item.paint(painter);
      painter.restore();
    }
  });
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

QString GameBoard::typedSummary() const {
  if (_engine.input().isEmpty())
    return {};
  return QStringLiteral(" · 已输入 ") + _engine.input();
}
