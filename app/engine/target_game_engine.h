#pragma once
// What the games with several words on the board at once share (falling words, moles,
// tiles): the typed letters aim at one target, the one whose pinyin they begin and that
// the game's own rule picks among several; a letter that no target continues is an
// error, and the target is hit once its whole pinyin is typed. A game supplies the rule
// (matchTarget), what it knows of a target by its index on the board (targetID,
// targetPinyin, targetWord) and what a hit does (hitTarget).

#include <QList>
#include <QString>

#include <optional>

#include "engine/game_base.h"

class TargetGameEngine : public GameEngineBase {
  Q_OBJECT

 public:
  void type(const QString& character) override;
  void backspace() override;

  // Id of the target the typed letters aim at, or nothing.
  std::optional<int> activeID() const { return _activeID; }

 protected:
  using GameEngineBase::GameEngineBase;

  // Index of the target the letters `prefix` aim at, or nothing when no target's pinyin
  // starts with them.
  virtual std::optional<qsizetype> matchTarget(const QString& prefix) const = 0;
  virtual int targetID(qsizetype index) const = 0;
  virtual const QString& targetPinyin(qsizetype index) const = 0;
  virtual GameWord targetWord(qsizetype index) const = 0;
  // Takes the target at `index` off the board, scores it and notifies. The typed letters
  // and the aim are already cleared.
  virtual void hitTarget(qsizetype index) = 0;

  void clearAim();

  // The target of `targets` the letters aim at, or nothing.
  template <class Target>
  std::optional<Target> activeIn(const QList<Target>& targets) const {
    if (_activeID) {
      for (const Target& target : targets) {
        if (target.id == *_activeID)
          return target;
      }
    }
    return std::nullopt;
  }

  // Removes every target for which `expired` (which may also move it) returns true and
  // takes a heart for each; when the aimed-at target was among them, the typed letters
  // go too. Returns true iff that took the last heart and ended the run.
  template <class Target, class Expired>
  bool dropExpired(QList<Target>& targets, Expired expired) {
    int count = 0;
    bool aimLost = false;
    for (qsizetype i = 0; i < targets.size();) {
      if (expired(targets[i])) {
        ++count;
        aimLost = aimLost || (_activeID && *_activeID == targets.at(i).id);
        targets.removeAt(i);
      } else {
        ++i;
      }
    }
    if (count == 0)
      return false;
    if (aimLost)
      clearAim();
    loseLife(count);
    if (_lives >= 1)
      return false;
    gameOver();
    return true;
  }

  std::optional<int> _activeID;
};
