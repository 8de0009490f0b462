#pragma once
// The speed-run board: one large card with the word being typed (its letters, or its
// pinyin under a Chinese word, filling up in yellow), the typing capsule under it, and
// the next words in small capsules below. Before the first word it reads "准备中…".

#include <QHash>

#include "controls/games/game_board.h"

class SpeedRunEngine;
struct GameWord;

class SpeedBoard final : public GameBoard {
  Q_OBJECT

 public:
  explicit SpeedBoard(SpeedRunEngine& engine, QWidget* parent = nullptr);

  QString describe() const override;

 protected:
  void collectItems(Items& items) override;
  void forgetMeasurements() override;

 private:
  QSizeF cardSize(const GameWord& word) const;
  void paintCard(QPainter& painter, const QRectF& box, const GameWord& word) const;
  qreal upcomingHeight() const;
  void paintUpcoming(QPainter& painter, qreal top) const;

  const SpeedRunEngine& _engine;
  // Each card's size by its word: measuring it every frame was most of a frame.
  mutable QHash<QString, QSizeF> _cardSizes;
};
