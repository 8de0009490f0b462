#pragma once
// Whack-a-mole ("打地鼠"): words pop up in a field of nine holes, at most three at a
// time, each for a limited time; the player hits a mole by typing its word's pinyin
// before it sinks back, and every mole that sinks unhit costs a heart. A run lasts
// 60 seconds with five hearts; moles come faster as more of them are hit.

#include <QList>

#include <optional>

#include "engine/target_game_engine.h"
#include "services/clock.h"

struct MoleWord {
  int id = 0;
  int hole = 0;  // 0 … 8: row hole / 3, column hole % 3
  GameWord word;
  double lifetime = 0.0;   // seconds the mole stays up, fixed when it comes up
  double remaining = 0.0;  // seconds left

  // The share of its time the mole has left, 0 … 1.
  double progress() const;
};

class MoleEngine : public TargetGameEngine {
  Q_OBJECT

 public:
  explicit MoleEngine(GameLevelPtr level, Clock& clock = Clock::system(),
                      std::optional<quint32> seed = std::nullopt, QObject* parent = nullptr);

  void start() override;

  // Moles out of their holes, in the order they came up.
  const QList<MoleWord>& moles() const { return _moles; }
  // Words still to come in this pass through the level.
  const QList<GameWord>& queue() const { return _queue; }
  // The mole the typed letters aim at, or nothing.
  std::optional<MoleWord> activeMole() const { return activeIn(_moles); }
  // Time credited toward the next mole.
  double spawnClock() const { return _spawnClock; }

  // 0 … 5: one step for every eight moles hit.
  int stage() const;
  // Seconds between two moles at the current stage, level and speed; at least 1.05.
  double spawnInterval() const;
  // How long a mole with `word` stays up at the current speed: 4.8 … 9 seconds.
  double lifetimeFor(const GameWord& word) const;

  static constexpr int kHoles = 9;
  static constexpr int kMaxMoles = 3;
  static constexpr int kStartingLives = 5;

 protected:
  void clearBoard() override;
  int heartsAtStart() const override { return kStartingLives; }
  // The mole with the least time left (first up on a tie) whose pinyin starts with
  // `prefix`.
  std::optional<qsizetype> matchTarget(const QString& prefix) const override;
  int targetID(qsizetype index) const override { return _moles.at(index).id; }
  const QString& targetPinyin(qsizetype index) const override {
    return _moles.at(index).word.pinyin;
  }
  GameWord targetWord(qsizetype index) const override { return _moles.at(index).word; }
  // Takes the mole away and brings the next one within half an interval.
  void hitTarget(qsizetype index) override;

 private:
  void frameStep(double dt);
  void spawnMole();

  QList<MoleWord> _moles;
  QList<GameWord> _queue;
  double _spawnClock = 0.0;
  int _nextID = 0;
};
