#pragma once
// The tile game ("词块消消乐"): a screen of up to twelve word tiles; the player clears
// them in any order by typing their pinyin, and only an empty screen brings the next
// one. A run lasts 90 seconds, without hearts, so the combo grows with every tile.
//
// A screen shows different words whenever the level has enough of them; a tile keeps its
// slot (its place in reading order) until it is cleared, so cleared cells stay empty.

#include <QList>

#include <optional>

#include "engine/target_game_engine.h"
#include "services/clock.h"

struct WordTile {
  int id = 0;
  int slot = 0;  // 0 … screen size − 1, in reading order
  GameWord word;
};

class TileEngine : public TargetGameEngine {
  Q_OBJECT

 public:
  explicit TileEngine(GameLevelPtr level, Clock& clock = Clock::system(),
                      std::optional<quint32> seed = std::nullopt, QObject* parent = nullptr);

  void start() override;

  // Tiles of the current screen not yet cleared, in the order they were placed.
  const QList<WordTile>& tiles() const { return _tiles; }
  const QList<GameWord>& queue() const { return _queue; }
  // The word of the tile the typed letters aim at, or nothing.
  std::optional<GameWord> activeTileWord() const;
  int remainingOnScreen() const { return static_cast<int>(_tiles.size()); }
  // Number of the current screen, from 1.
  int screenIndex() const { return _screenIndex; }
  // Tiles per screen for the current level: its different texts, at most 12.
  int screenSize() const { return _screenSize; }

  static constexpr int kMaxScreenSize = 12;

 protected:
  void levelReplaced() override;
  void clearBoard() override;
  // The tile in the lowest slot whose pinyin starts with `prefix`.
  std::optional<qsizetype> matchTarget(const QString& prefix) const override;
  int targetID(qsizetype index) const override { return _tiles.at(index).id; }
  const QString& targetPinyin(qsizetype index) const override {
    return _tiles.at(index).word.pinyin;
  }
  GameWord targetWord(qsizetype index) const override { return _tiles.at(index).word; }
  // Clears the tile; the last one of a screen brings the next screen.
  void hitTarget(qsizetype index) override;

 private:
  int computeScreenSize() const;
  std::optional<GameWord> takeWord();
  void fillScreen();
  void placeTile(const GameWord& word);

  QList<WordTile> _tiles;
  QList<GameWord> _queue;
  int _nextID = 0;
  int _screenIndex = 1;
  int _screenSize = 0;
};
