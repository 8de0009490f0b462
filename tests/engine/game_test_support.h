#pragma once
// Levels and a hand-driven frame loop for the game engine tests: time only moves when
// a test moves the ManualClock, and frames only happen when a test fires them.

#include <QList>
#include <QString>

#include <cmath>
#include <memory>

#include "engine/game_base.h"
#include "models/game.h"
#include "services/clock.h"

namespace gametest {

inline GameWord english(const QString& word) {
  return GameWord{word, word, word, false};
}

inline GameWord chinese(const QString& text, const QString& pinyin) {
  return GameWord{text, pinyin, pinyin, true};
}

inline QList<GameWord> englishWords(const QStringList& words) {
  QList<GameWord> list;
  for (const QString& word : words) list.append(english(word));
  return list;
}

inline GameLevelPtr makeLevel(const QString& id, QList<GameWord> words,
                              GameScript script = GameScript::english, double speedScale = 1.0,
                              double spawnScale = 1.0) {
  auto level = std::make_shared<GameLevel>();
  level->id = id;
  level->title = QStringLiteral("第一关");
  level->subtitle = QStringLiteral("测试");
  level->textbookID = QStringLiteral("book");
  level->textbookTitle = QStringLiteral("三年级上册");
  level->script = script;
  level->words = std::move(words);
  level->speedScale = speedScale;
  level->spawnScale = spawnScale;
  return level;
}

// A game whose every random draw is the same value just below 1: shuffles keep the
// level's order (Fisher–Yates then swaps each word with itself), every falling word
// gets the same speed, and a mole takes the last free hole.
template <class Engine>
class Steady final : public Engine {
 public:
  Steady(GameLevelPtr level, Clock& clock) : Engine(std::move(level), clock, 1u) {}

 protected:
  double randomReal() override { return 0.9999; }
};

// Distinct words of letters only: "ba", "bb" … "bz", "ca" …, never sharing a first
// letter with "a…" words.
inline QList<GameWord> generatedWords(int count) {
  QList<GameWord> words;
  for (int i = 0; i < count; ++i) {
    QString word;
    word += QChar(u'b' + i / 26);
    word += QChar(u'a' + i % 26);
    words.append(english(word));
  }
  return words;
}

// A frame of `micros` microseconds.
inline void frameMicros(ManualClock& clock, GameEngineBase& engine, qint64 micros) {
  clock.advanceMicros(micros);
  engine.tick();
}

// One frame, `ms` after the previous one.
inline void frame(ManualClock& clock, GameEngineBase& engine, int ms = 16) {
  clock.advanceMs(ms);
  engine.tick();
}

// Frames of `ms` until `seconds` of clock time have passed (or the run stops).
inline void runFor(ManualClock& clock, GameEngineBase& engine, double seconds, int ms = 16) {
  const int frames = static_cast<int>(std::ceil(seconds * 1000.0 / ms - 1e-9));
  for (int i = 0; i < frames && engine.state() == GameState::playing; ++i) frame(clock, engine, ms);
}

// Types every character of `text`.
inline void typeText(GameEngineBase& engine, const QString& text) {
  for (const QChar c : text) engine.type(QString(c));
}

}  // namespace gametest
