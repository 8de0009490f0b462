#pragma once
// The falling-words game ("落字成词"): the level's words drop from the top of the board
// one after another, and the player shoots a word down by typing its pinyin before it
// passes the bottom edge; a word that passes costs a heart. The game speeds up and
// grows denser as words are cleared; a run ends when every word has been cleared or
// has fallen through, or when the hearts run out.
//
// Positions are fractions of the board: `x` of its width (the word's centre), `y` of its
// height (the centre, growing while the word falls; it starts just above the top edge).

#include <QList>
#include <QString>

#include <optional>

#include "engine/target_game_engine.h"
#include "services/clock.h"

struct FallingWord {
  int id = 0;
  QString text;
  QString pinyin;
  QString displayPinyin;
  bool isChinese = false;
  double x = 0.5;
  double y = 0.0;
  double speed = 0.0;  // board heights per second before the stage factor
  double seed = 0.0;   // 0 … 1, the word's colour hue
};

// The effect left where a word was cleared; removed 700 ms later.
struct WordBurst {
  int id = 0;
  double x = 0.0;
  double y = 0.0;
  double seed = 0.0;
  int points = 0;
};

class GameEngine : public TargetGameEngine {
  Q_OBJECT

 public:
  explicit GameEngine(GameLevelPtr level, Clock& clock = Clock::system(),
                      std::optional<quint32> seed = std::nullopt, QObject* parent = nullptr);

  void start() override;

  // Words on the board, in spawn order.
  const QList<FallingWord>& fallingWords() const { return _fallingWords; }
  const QList<WordBurst>& bursts() const { return _bursts; }
  // The word the typed letters aim at, or nothing.
  std::optional<FallingWord> activeWord() const { return activeIn(_fallingWords); }
  // Words not yet spawned, in the order they will come.
  const QList<GameWord>& queue() const { return _queue; }
  double spawnClock() const { return _spawnClock; }

  // 0 … 9: one step for every six words cleared.
  int stage() const;
  // Factor on every word's speed at the current stage: 1 + 0.12 × stage.
  double stageSpeedFactor() const;
  // Seconds between two spawns at the current stage, level and speed; at least 0.55.
  double spawnInterval() const;

  static constexpr double kSpawnY = -0.05;
  static constexpr double kMissY = 1.04;
  static constexpr int kBurstMs = 700;

 protected:
  void clearBoard() override;
  // The lowest word (first spawned on a tie) whose pinyin starts with `prefix`.
  std::optional<qsizetype> matchTarget(const QString& prefix) const override;
  int targetID(qsizetype index) const override { return _fallingWords.at(index).id; }
  const QString& targetPinyin(qsizetype index) const override {
    return _fallingWords.at(index).pinyin;
  }
  GameWord targetWord(qsizetype index) const override {
    const FallingWord& word = _fallingWords.at(index);
    return {word.text, word.pinyin, word.displayPinyin, word.isChinese};
  }
  // Clears the word, leaves a burst and gives back a heart for every 15 words cleared.
  void hitTarget(qsizetype index) override;

 private:
  void frameStep(double dt);
  void spawnWord();
  // Ends the run when no word is left to come or to clear; true iff it did.
  bool checkEndOfWords();

  QList<FallingWord> _fallingWords;
  QList<WordBurst> _bursts;
  double _spawnClock = 0.0;
  QList<GameWord> _queue;
  int _nextID = 0;
};
