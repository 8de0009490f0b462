#pragma once
// The falling-words board: every word drops as a capsule coloured from its seed at the
// engine's fractions of the board, red once it is in the danger zone; a cleared word
// bursts into a ring, particles and its points; a dashed red line marks the bottom; the
// typing capsule sits at the foot while a run is playing. A burst's animation is keyed
// by its id and timed by game time, so repainting never restarts it and a paused game
// freezes it.

#include <QHash>
#include <QPixmap>

#include <memory>

#include "controls/games/game_board.h"

class GameEngine;
struct FallingWord;
struct WordBurst;

class FallingBoard final : public GameBoard {
  Q_OBJECT

 public:
  explicit FallingBoard(GameEngine& engine, QWidget* parent = nullptr);

  QString describe() const override;

  // Where a word's capsule is drawn on a board of the current size.
  QRectF wordBox(const FallingWord& word) const;
  // The burst's animation progress 0 … 1 at the engine's current game time; 0 for a
  // burst not yet shown.
  qreal burstProgress(int burstID) const;

  static constexpr qreal kDangerY = 0.78;
  static constexpr double kBurstSeconds = 0.58;

 protected:
  void collectItems(Items& items) override;
  void forgetMeasurements() override;
  // Measures every word of the level and draws its glyphs once off screen.
  void prepareRun() override;

 private:
  struct WordFonts;
  // Made once for the board's fonts and text scale (looking them up walks every
  // parent), and forgotten with the sizes below when either may have changed.
  std::shared_ptr<const WordFonts> wordFonts() const;
  QSizeF wordSize(const FallingWord& word, const WordFonts& fonts) const;
  // The whole pixel where the word's capsule starts: words are copied from their
  // images onto whole pixels, so a word that falls less than a pixel changes nothing.
  QPoint wordOrigin(const FallingWord& word, const QSizeF& size) const;
  // From an image of the word kept while its look stays the same, so that a frame in
  // which it falls only copies pixels.
  void paintWord(QPainter& painter, const FallingWord& word, const QSizeF& size, int typed,
                 const WordFonts& fonts) const;
  void paintWordIn(QPainter& painter, const FallingWord& word, const QRectF& box, int typed,
                   bool danger, const WordFonts& fonts) const;
  void paintBurst(QPainter& painter, const WordBurst& burst, qreal t) const;
  void paintDangerLine(QPainter& painter) const;
  // Remembers when each burst was first shown and forgets those that are gone.
  void trackBursts();

  const GameEngine& _engine;
  QHash<int, double> _burstStarts;
  mutable std::shared_ptr<const WordFonts> _fonts;
  // Each word's capsule size by its text and reading: measuring the word and its
  // pinyin run every frame was most of a frame.
  mutable QHash<QString, QSizeF> _wordSizes;
  mutable QHash<size_t, QPixmap> _wordImages;
};
