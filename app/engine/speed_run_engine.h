#pragma once
// The speed run ("极速冲浪"): one word at a time for 60 seconds; as soon as its pinyin is
// typed the next one shows. Words come in passes through the level, each pass in a fresh
// random order, and the next three are shown in advance. There are no hearts: only the
// clock and the combo.

#include <QList>

#include <optional>

#include "engine/game_base.h"
#include "services/clock.h"

class SpeedRunEngine : public GameEngineBase {
  Q_OBJECT

 public:
  explicit SpeedRunEngine(GameLevelPtr level, Clock& clock = Clock::system(),
                          std::optional<quint32> seed = std::nullopt, QObject* parent = nullptr);

  void start() override;
  void type(const QString& character) override;
  void backspace() override;

  // The word being typed; nothing before a run and for a level without words.
  const std::optional<GameWord>& current() const { return _current; }
  // Words still to come in this pass.
  const QList<GameWord>& queue() const { return _queue; }
  // The next (up to) three words, in order.
  QList<GameWord> upcoming() const;

 protected:
  void clearBoard() override;

 private:
  std::optional<GameWord> takeWord();

  QList<GameWord> _queue;
  std::optional<GameWord> _current;
};
