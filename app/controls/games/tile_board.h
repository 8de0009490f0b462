#pragma once
// The tile board: the current screen of word tiles in fixed slots (4 columns for more
// than nine tiles, else 3; up to 3 rows), each tinted by a colour that its text alone
// decides, so a cleared tile leaves its cell empty and nothing moves. Below, the badge
// with the screen number and the tiles left, next to the typing capsule.

#include <QColor>

#include <memory>

#include "controls/games/game_board.h"

class TileEngine;
struct WordTile;

struct TileGridShape {
  int columns = 3;
  int rows = 1;
  bool operator==(const TileGridShape&) const = default;
};

class TileBoard final : public GameBoard {
  Q_OBJECT

 public:
  explicit TileBoard(TileEngine& engine, QWidget* parent = nullptr);

  QString describe() const override;

  // Columns and rows of a screen of `screenSize` tiles.
  static TileGridShape gridShape(int screenSize);
  // The tile colour of a text: one of accent, teal, orange, pink, indigo, green, picked
  // by a hash of its code points.
  static QColor tileColor(const QString& text);
  static int tileColorIndex(const QString& text);
  // The cell of `slot` on a board of the current size.
  QRectF cellRect(int slot) const;

 protected:
  void collectItems(Items& items) override;
  void forgetMeasurements() override;

 private:
  struct TileFonts;
  void paintTile(QPainter& painter, const QRectF& box, const WordTile& tile, int typedCount,
                 const TileFonts& fonts) const;
  QString badgeText() const;
  // The band under the grid, measured once per paint rather than once per cell.
  void measureFooter();

  const TileEngine& _engine;
  qreal _footer = 0;
  std::shared_ptr<const TileFonts> _tileFonts;
};
