#pragma once
// What the four typing games share: the run state and its counters, the frame driver,
// the time limit, scoring and combo, hearts, the short error flash, the filtering of
// typed characters to letters, the three ways a run ends, and the practice record of a
// finished run. Each game derives from GameEngineBase (the games with several words on
// the board through TargetGameEngine) and adds its board, its choice of words and its
// matching rule.
//
// An engine is a listenable object: every change a screen must show ends in one
// `changed()`. Time comes from the injected Clock and every random draw from a seedable
// generator, so tests play whole runs by moving a ManualClock and calling tick() and
// runDueTasks() themselves. Single-threaded: everything runs on the UI thread.

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "engine/mistake_tally.h"
#include "models/game.h"
#include "models/game_kind.h"
#include "models/record.h"

class Clock;

class GameEngineBase : public QObject {
  Q_OBJECT

 public:
  ~GameEngineBase() override;

  // Begins a new run from the current level; from any state (it also restarts).
  virtual void start() = 0;
  // One typed character; only the letters a to z take part, anything else is ignored.
  virtual void type(const QString& character) = 0;
  virtual void backspace() = 0;
  // Abandons any run and returns to `ready` with an empty board.
  virtual void leave();

  // Switches to another level, abandoning any run; a level with the current id is
  // ignored (no reset, no notification). A null level reads as a level without words.
  void setLevel(GameLevelPtr level);
  // Like setLevel, also when `level` has the id of the current one but other content (a
  // word list the learner edited): any run is abandoned and the level replaced.
  void reloadLevel(GameLevelPtr level);
  // Clamped to 0.5 … 1.6; read whenever a speed or an interval is computed.
  void setSpeedMultiplier(double multiplier);
  void pause();
  void resume();
  // Stops every timer and silences the engine for good.
  void dispose();

  // One firing of the frame driver: advances game time by the clock's progress since
  // the previous frame (at most 0.05 s; a still board's driver, which waits longer on
  // purpose, at most 0.05 s more than it waited), runs the game's step and ends a timed
  // run at its limit. Does nothing unless a run is playing.
  void tick();
  // Runs the delayed callbacks (flash reset, burst removal) whose time has come by the
  // clock. The engine's own single-shot timer calls it.
  void runDueTasks();

  const GameLevel& level() const { return *_level; }
  const GameLevelPtr& levelPtr() const { return _level; }
  GameKind kind() const { return _kind; }
  GameState state() const { return _state; }
  const QString& input() const { return _input; }
  int score() const { return _score; }
  int combo() const { return _combo; }
  int bestCombo() const { return _bestCombo; }
  int lives() const { return _lives; }
  int hits() const { return _hits; }
  int correctKeys() const { return _correctKeys; }
  int wrongKeys() const { return _wrongKeys; }
  // Game time of this run in seconds; only advances while playing.
  double elapsed() const { return static_cast<double>(_elapsedMicros) / 1'000'000.0; }
  bool errorFlash() const { return _errorFlash; }
  bool finished() const { return _finished; }
  bool timedOut() const { return _timedOut; }
  double speedMultiplier() const { return _speedMultiplier; }
  int flashGeneration() const { return _flashGeneration; }
  bool isDisposed() const { return _disposed; }
  // True while the frame driver runs (from start until the run ends or is left).
  bool isTicking() const { return _ticking; }
  // True while the driver's timer is armed: a run is playing (not paused, not over).
  bool isFrameTimerActive() const { return _ticker.isActive(); }
  // What the driver's timer waits for before its next firing, in milliseconds.
  int frameTimerIntervalMs() const { return _ticker.interval(); }

  // Seconds left of a timed run, never below 0; 0 for a game without a time limit.
  double remainingSeconds() const;
  // True iff the run has ended without timing out and cleared as many words as the
  // level holds.
  bool clearedAllWords() const;
  QString recordID() const;
  QString recordTitle() const;
  // The practice record of the run as it stands (meant for a finished run).
  PracticeRecord makeRecord() const;
  // The words this run mistyped; cleared when a run starts.
  const MistakeTally& mistakeTally() const { return _mistakeTally; }

  // Points a word is worth before the combo bonus: 12 per character for Chinese words
  // (counting at least two), 10 per letter otherwise.
  static int basePoints(const QString& text, bool isChinese);
  static int basePoints(const GameWord& word) { return basePoints(word.text, word.isChinese); }
  // The lower-case letter a to z that `character` is, or nothing.
  static std::optional<QChar> letterFor(const QString& character);

  static constexpr int kFrameIntervalMs = 16;
  static constexpr qint64 kMaxFrameMicros = 50'000;
  static constexpr int kFlashMs = 180;

 Q_SIGNALS:
  void changed();

 protected:
  GameEngineBase(GameLevelPtr level, GameKind kind, Clock& clock, std::optional<quint32> seed,
                 QObject* parent);

  // Called by setLevel after the level has been replaced, before listeners hear of it.
  virtual void levelReplaced() {}
  // Empties the game's board, its queue of words and its aim; does not notify.
  virtual void clearBoard() {}
  // Hearts a run starts with.
  virtual int heartsAtStart() const { return 3; }

  // Resets every counter and clears the board for a new run, and enters `playing`;
  // does not notify.
  void prepareStart(int startingLives = 3);
  // Starts the frame driver with `step`. A game whose board does not move between key
  // presses (`still`) is driven only on each half second of game time, where the time
  // left (shown in whole seconds, red from ten) can change, and at its time limit;
  // every other game on each 16 ms frame.
  void startTicker(std::function<void(double)> step, bool still = false);
  void stopTicker();
  void notifyGame();

  // Counts a cleared word and returns the points gained (base + 2 × the new combo).
  int registerHit(int basePoints);
  void registerError();
  // A wrong key after `typed` while the letters aimed at `word`, shown as `occurrence`
  // (a board id, the number of the word in the run).
  void noteMistake(int occurrence, const GameWord& word, const QString& typed);
  void registerMiss();
  // Takes `count` hearts (never below 0), breaks the combo and flashes. The caller
  // checks `lives` and ends the run when none is left.
  void loseLife(int count);
  void flashError();
  void finish();
  void finishByTime();
  void gameOver();

  // Runs `task` once, `ms` milliseconds from now by the clock.
  void scheduleAfter(int ms, std::function<void()> task);

  // Every random draw of a game goes through randomReal(): a real in [0, 1) from the
  // engine's generator. Tests replace it with a steady source.
  virtual double randomReal();
  // A random index in [0, count); count must be positive.
  int randomIndex(int count);
  // A copy of the level's words in a fresh random order (Fisher–Yates over randomIndex).
  QList<GameWord> shuffledLevelWords();

  const Clock& clock() const { return _clock; }

  GameState _state = GameState::ready;
  QString _input;
  int _lives = 3;
  int _correctKeys = 0;

 private:
  struct Task {
    qint64 due = 0;
    qint64 order = 0;
    std::function<void()> run;
  };

  void endRun(std::optional<bool> timedOut);
  // Arms the driver for its next firing.
  void armTicker();
  // Adds the clock's progress since the last firing (capped) to the game time and
  // returns it, in microseconds.
  qint64 advanceGameTime();
  void armTaskTimer();

  Clock& _clock;
  GameLevelPtr _level;
  GameKind _kind;
  int _score = 0;
  int _combo = 0;
  int _bestCombo = 0;
  int _hits = 0;
  int _wrongKeys = 0;
  qint64 _elapsedMicros = 0;
  bool _errorFlash = false;
  bool _finished = false;
  bool _timedOut = false;
  double _speedMultiplier = 1.0;
  QTimer _ticker;
  bool _ticking = false;
  bool _stillBoard = false;
  qint64 _armedMicros = kFrameIntervalMs * 1000;
  std::function<void(double)> _step;
  qint64 _lastTick = 0;
  int _flashGeneration = 0;
  bool _disposed = false;
  std::mt19937 _random;
  QTimer _taskTimer;
  std::vector<Task> _tasks;
  qint64 _taskOrder = 0;
  MistakeTally _mistakeTally;
};
