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
// Pieces that stay put (tiles, cards, holes, the capsule) are drawn once into an image
// and copied while their key holds; fonts and text widths are measured once per look
// (fonts, text scale, skin), so a frame costs hash look-ups rather than text shaping.

#include <QFont>
#include <QHash>
#include <QPixmap>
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

  // Told by the stage when the widgets below it were laid out again (as a change of
  // the text scale does): the board looks the scale up again before its next frame.
  void textScaleMayHaveChanged();

 protected:
  // One painted piece of the board. `key` sums up everything the piece's pixels depend
  // on besides its bounds; `bounds` holds every pixel it may touch (antialiasing too).
  struct Item {
    size_t key = 0;
    QRectF bounds;
    std::function<void(QPainter&)> paint;
    // Drawn once into an image of its bounds and copied while the key holds.
    bool still = false;
    // A still item's image holds the stage and the items under it as well (so that its
    // text is blended exactly as it is straight on the board): the key of that whole.
    size_t stillKey = 0;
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
  // Like addItem, for a piece whose pixels are kept in an image (see Item::still).
  template <class... Parts>
  static void addStillItem(Items& items, const QRectF& bounds,
                           std::function<void(QPainter&)> paint, const Parts&... parts) {
    addItem(items, bounds, std::move(paint), parts...);
    items.back().still = true;
  }

  bool event(QEvent* event) override;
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

  // The capsule's size on this board, measured once per look of it.
  QSizeF capsuleSize(const BufferCapsule& buffer) const;
  // boardFont(this, …) with `letterSpacing`, made once per look of the board.
  QFont font(qreal size, int weight, bool mono = false, qreal letterSpacing = 0) const;
  // The advance of `text` in `font` and the font's line height, remembered.
  qreal advance(const QFont& font, const QString& text) const;
  qreal lineHeight(const QFont& font) const;
  // `font` made smaller, if needed, so that `text` fits in `width` (shrunkToFit).
  QFont fitted(const QFont& font, const QString& text, qreal width) const;

  // Called when what boards measured may be wrong: another font, text scale, skin or
  // size. A board that keeps measurements of its own drops them here (and calls up).
  virtual void forgetMeasurements();

  // Called when a run starts: a board may measure and draw what the first frame needs
  // (glyphs, word sizes) so that frame is as quick as the others.
  virtual void prepareRun();

  const GameEngineBase& baseEngine() const { return _engine; }

 private:
  void engineChanged();
  // Drops the kept images and measurements when the text scale or skin moved on.
  // Returns true when it did.
  bool checkLook();
  // Gives each still item the key of its image (see Item::stillKey).
  static void keyStills(Items& items);
  const QPixmap& stillImage(qsizetype index, qreal ratio);
  // Draws item `index`: a still one from its image, a moving one by painting it.
  void drawItem(QPainter& painter, qsizetype index, qreal ratio);
  void pruneStills();
  // Drops the measurements when `size` is not the size they were taken at.
  void measuredAt(const QSize& size);
  // The area of the items that differ between `before` and `after`.
  static QRegion changedArea(const Items& before, const Items& after);

  const GameEngineBase& _engine;
  Items _items;
  bool _itemsStale = true;
  bool _playing = false;
  QSize _measuredSize;
  double _scale = 0;
  bool _scaleChecked = false;
  QString _skin;
  QHash<size_t, QPixmap> _stills;
  qreal _stillsRatio = 0;
  struct FontEntry {
    qreal size = 0;
    int weight = 0;
    bool mono = false;
    qreal letterSpacing = 0;
    QFont font;
  };
  struct TextKey {
    QFont font;
    QString text;
    bool operator==(const TextKey& other) const {
      return text == other.text && font == other.font;
    }
    friend size_t qHash(const TextKey& key, size_t seed) {
      return qHashMulti(seed, key.text, key.font);
    }
  };
  mutable std::vector<FontEntry> _fonts;
  mutable QHash<TextKey, qreal> _advances;
  mutable QHash<QFont, qreal> _heights;
  mutable QHash<size_t, QSizeF> _capsuleSizes;
};
