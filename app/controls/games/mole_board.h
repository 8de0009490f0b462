#pragma once
// The whack-a-mole board: nine holes in three rows of three, a word card standing on
// each hole that has a mole, with a bar of the time it has left coloured by urgency
// (teal, orange, red); the targeted mole glows teal. The typing capsule sits below.

#include <QFont>
#include <QHash>

#include <memory>

#include "controls/games/game_board.h"

class MoleEngine;
struct MoleWord;

class MoleBoard final : public GameBoard {
  Q_OBJECT

 public:
  explicit MoleBoard(MoleEngine& engine, QWidget* parent = nullptr);

  QString describe() const override;

  // The cell of hole 0 … 8 on a board of the current size.
  QRectF cellRect(int hole) const;
  // The colour of a mole's time bar at `progress` (time left ÷ lifetime).
  static QColor urgencyColor(double progress);

 protected:
  void collectItems(Items& items) override;
  void forgetMeasurements() override;

 private:
  // Where the pieces of a card standing on the hole of a cell go: the card as tall as
  // its content needs, its text and its time bar.
  struct CardLayout {
    QFont textFont;
    qreal textHeight = 0;
    QFont pinyinFont;
    qreal pinyinHeight = 0;
    qreal content = 0;
    qreal inner = 0;
    QRectF box;
    QRectF track;
  };

  static QRectF holeRect(const QRectF& cell);
  void paintHole(QPainter& painter, const QRectF& cell) const;
  // Kept per hole and word until the board's size or look changes.
  std::shared_ptr<const CardLayout> cardLayout(int hole, const QRectF& cell,
                                               const MoleWord& mole) const;
  void paintCardBody(QPainter& painter, const CardLayout& layout, const MoleWord& mole,
                     bool active) const;
  // The part of the time bar still left, over its track.
  void paintCardBar(QPainter& painter, const CardLayout& layout, double progress) const;
  qreal capsuleBand() const;

  // The band under the field, measured once per paint rather than once per cell.
  qreal _band = 0;

  const MoleEngine& _engine;
  mutable QHash<size_t, std::shared_ptr<const CardLayout>> _layouts;
};
