#pragma once
// The tile game ("词块消消乐"): a screen of up to twelve word tiles; the player clears
// them in any order by typing their pinyin, and only an empty screen brings the next
// one. A run lasts 90 seconds, without hearts, so the combo grows with every tile.
//
// A screen shows different words whenever the level has enough of them; a tile keeps its
// slot (its place in reading order) until it is cleared, so cleared cells stay empty.

#include <QList>

#include <optional>

#include "engine/game_base.h"
#include "services/clock.h"

struct WordTile {
  int id = 0;
  int slot = 0;  // 0 … screen size − 1, in reading order
  GameWord word;
};

class TileEngine : public GameEngineBase {
  Q_OBJECT

 public:
  explicit TileEngine(GameLevelPtr level, Clock& clock = Clock::system(),
                      std::optional<quint32> seed = std::nullopt, QObject* parent = nullptr);

  void start() override;
  void type(const QString& character) override;
  void backspace() override;
  void leave() override;

  // Tiles of the current screen not yet cleared, in the order they were placed.
  const QList<WordTile>& tiles() const { return _tiles; }
  const QList<GameWord>& queue() const { return _queue; }
  std::optional<int> activeID() const { return _activeID; }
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

 private:
  int computeScreenSize() const;
  std::optional<GameWord> takeWord();
  void fillScreen();
  void placeTile(const GameWord& word);
  void hitTile(qsizetype index);
  // The tile in the lowest slot whose pinyin starts with `prefix`, as an index.
  std::optional<qsizetype> firstMatching(const QString& prefix) const;

  QList<WordTile> _tiles;
  QList<GameWord> _queue;
  std::optional<int> _activeID;
  int _nextID = 0;
  int _screenIndex = 1;
  int _screenSize = 0;
};
