#pragma once
// Base of the four game boards: a transparent view over the GameStage that draws the
// live state of one engine and never changes it. It clips to the stage's rounded
// outline and keeps its accessible description in step with what it shows (refreshed
// only when the summary changes, not on every frame).
//
// A board describes what it shows as a list of painted items, each with a key that
// sums up its look and place. On every engine notification the list is gathered again
// and only the items that appeared, went or changed are repainted: a frame in which
// nothing moves repaints nothing, and a moving word repaints its own old and new box.

#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "controls/games/buffer_capsule.h"

class GameEngineBase;
class QPainter;

class GameBoard : public QWidget {
  Q_OBJECT

 public:
  // The engine must outlive the board (the screen owns both and drops the board first).
  GameBoard(GameEngineBase& engine, const QString& accessibleName, QWidget* parent);

  // The summary screen readers get: the words on the board and what is typed.
  virtual QString describe() const = 0;

 protected:
  // One painted piece of the board. `key` sums up everything the piece's pixels depend
  // on besides its bounds; `bounds` holds every pixel it may touch (antialiasing too).
  struct Item {
    size_t key = 0;
    QRectF bounds;
    std::function<void(QPainter&)> paint;
  };
  using Items = std::vector<Item>;

  // Everything the board shows now, bottom to top.
  virtual void collectItems(Items& items) = 0;
  // Adds an item keyed by `parts` (values with a qHash) and its bounds.
  template <class... Parts>
  static void addItem(Items& items, const QRectF& bounds, std::function<void(QPainter&)> paint,
                      const Parts&... parts) {
    items.push_back({qHashMulti(0, parts..., bounds.x(), bounds.y(), bounds.width(),
                                bounds.height()),
                     bounds, std::move(paint)});
  }

  void paintEvent(QPaintEvent* event) final;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

  bool chineseLevel() const;
  // The typing capsule for this engine: its input and combo, the hint of the board and
  // the targeted word.
  BufferCapsule capsule(const QString& chineseHint, const QString& englishHint,
                        std::optional<QString> wordText, std::optional<QString> wordPinyin) const;
  // " · 已输入 …" while letters are typed, empty otherwise.
  QString typedSummary() const;

  const GameEngineBase& baseEngine() const { return _engine; }

 private:
  void engineChanged();
  // The area of the items that differ between `before` and `after`.
  static QRegion changedArea(const Items& before, const Items& after);

  const GameEngineBase& _engine;
  Items _items;
  bool _itemsStale = true;
};
