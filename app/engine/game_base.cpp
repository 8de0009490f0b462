/*
 * Keeps what the games share: the run's state, score, lives, played time and delayed tasks. A run
 * begins with prepareStart(), which resets the counters, and then startTicker(), in that order
 * because the reset stops the driver. Each firing adds the time passed to the elapsed total and
 * hands it to the game's step, until endRun() freezes the result. The timers merely wake the
 * engine; how much time has passed and which tasks are due is read from the clock.
 */
#include "engine/game_base.h"

#include <QRandomGenerator>

#include <algorithm>
#include <utility>

#include "models/practice_mode.h"
#include "services/clock.h"

// A null level is replaced by an empty one, here and in both level setters, so the other methods
// use _level without checking it. A given seed repeats the same random draws.
GameEngineBase::GameEngineBase(GameLevelPtr level, GameKind kind, Clock& clock,
                               std::optional<quint32> seed, QObject* parent)
    : QObject(parent),
      _clock(clock),
      _level(level ? std::move(level) : std::make_shared<const GameLevel>()),
      _kind(kind),
      _lastTick(clock.monotonicMicros()),
      _random(seed ? *seed : QRandomGenerator::global()->generate()) {
  _ticker.setTimerType(Qt::PreciseTimer);
  _ticker.setInterval(kFrameIntervalMs);
  connect(&_ticker, &QTimer::timeout, this, &GameEngineBase::tick);
  _taskTimer.setTimerType(Qt::PreciseTimer);
  _taskTimer.setSingleShot(true);
  connect(&_taskTimer, &QTimer::timeout, this, &GameEngineBase::runDueTasks);
}

GameEngineBase::~GameEngineBase() = default;

void GameEngineBase::setLevel(GameLevelPtr level) {
  if (!level)
    level = std::make_shared<const GameLevel>();
  // The same id leaves a run in progress untouched. Use reloadLevel() when the words of a level
  // have changed but its id has not.
  if (level->id == _level->id)
    return;
  // The old run is reset while its own level is still in place; levelReplaced() then sees the new
  // one.
  leave();
  _level = std::move(level);
  levelReplaced();
  notifyGame();
}

void GameEngineBase::reloadLevel(GameLevelPtr level) {
  if (!level)
    level = std::make_shared<const GameLevel>();
  leave();
  _level = std::move(level);
  levelReplaced();
  notifyGame();
}

void GameEngineBase::leave() {
  prepareStart(heartsAtStart());
  // Must follow prepareStart(), which sets the state to playing.
  _state = GameState::ready;
  notifyGame();
}

void GameEngineBase::setSpeedMultiplier(double multiplier) {
  _speedMultiplier = std::clamp(multiplier, 0.5, 1.6);
}

void GameEngineBase::pause() {
  if (_state != GameState::playing)
    return;
  // A still board's driver may be half a second from its next firing: the time played
  // since the last one still counts.
  if (_stillBoard && _ticking)
    advanceGameTime();
  _state = GameState::paused;
  // A paused game costs no wake-ups: the driver sleeps until resume().
  _ticker.stop();
  notifyGame();
}

void GameEngineBase::resume() {
  if (_state != GameState::paused)
    return;
  _state = GameState::playing;
  // Starts measuring afresh, so the time spent paused is not counted as played.
  _lastTick = _clock.monotonicMicros();
  if (_ticking)
    armTicker();
  notifyGame();
}

// Silences the engine: after this no driver starts, no task is accepted and no change is
// signalled. Tasks that runDueTasks() has already taken out of the list are not stopped here,
// which is why the flash task tests _disposed itself.
void GameEngineBase::dispose() {
  _disposed = true;
  stopTicker();
  _taskTimer.stop();
  _tasks.clear();
}

void GameEngineBase::tick() {
  if (!_ticking || _disposed || _state != GameState::playing)
    return;
  const qint64 dtMicros = advanceGameTime();
  // A copy, because the step may end the run and drop the driver's own reference.
  const std::function<void(double)> step = _step;
  step(static_cast<double>(dtMicros) / 1'000'000.0);
  // Checked after the step, and only while still playing, so a run that the step itself has ended
  // is not turned into a timeout. A limit of 0 means the game has none. A still board is armed
  // again after each firing because its interval varies; otherwise the timer repeats by itself.
  const int limit = timeLimitSeconds(_kind);
  if (limit > 0 && _elapsedMicros >= qint64{limit} * 1'000'000 && _state == GameState::playing)
    finishByTime();
  else if (_stillBoard && _ticking && _state == GameState::playing)
    armTicker();
}

qint64 GameEngineBase::advanceGameTime() {
  const qint64 now = _clock.monotonicMicros();
  // A still board's driver fires seldom on purpose: only lateness beyond that is a stall.
  const qint64 cap = _stillBoard ? _armedMicros + kMaxFrameMicros : kMaxFrameMicros;
  // A longer gap is cut to the cap, so after a stall the board does not leap ahead and the time
  // limit is not used up unplayed.
  const qint64 dtMicros = std::clamp<qint64>(now - _lastTick, 0, cap);
  _lastTick = now;
  _elapsedMicros += dtMicros;
  return dtMicros;
}

void GameEngineBase::armTicker() {
  qint64 micros = qint64{kFrameIntervalMs} * 1000;
  if (_stillBoard) {
    constexpr qint64 kHalfSecond = 500'000;
    // The next half-second mark of played time: at 1,200,000 it is 1,500,000, and the 300 ms left
    // become a wait of 301 ms. Exactly on a mark the following one is taken, so the wait is not
    // zero. A time limit that comes sooner replaces the mark.
    qint64 next = (_elapsedMicros / kHalfSecond + 1) * kHalfSecond;
    const int limit = timeLimitSeconds(_kind);
    if (limit > 0)
      next = std::min(next, qint64{limit} * 1'000'000);
    // Rounded up and a millisecond more: a firing never lands just before the moment.
    micros = ((next - _elapsedMicros + 999) / 1000 + 1) * 1000;
  }
  _armedMicros = micros;
  _ticker.start(static_cast<int>(micros / 1000));
}

void GameEngineBase::runDueTasks() {
  const qint64 now = _clock.monotonicMicros();
  // Tasks not yet due move to the front and stay; the due ones gather behind them.
  const auto firstDue = std::stable_partition(_tasks.begin(), _tasks.end(),
                                              [now](const Task& task) { return task.due > now; });
  // Due tasks are moved out before any of them runs, because a task may call scheduleAfter() and
  // grow _tasks, which would invalidate iterators into it.
  std::vector<Task> due(std::make_move_iterator(firstDue), std::make_move_iterator(_tasks.end()));
  _tasks.erase(firstDue, _tasks.end());
  // Tasks due at the same microsecond run in the order they were scheduled.
  std::sort(due.begin(), due.end(), [](const Task& a, const Task& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (const Task& task : due) task.run();
  armTaskTimer();
}

double GameEngineBase::remainingSeconds() const {
  const int limit = timeLimitSeconds(_kind);
  // Zero is also the answer for a game without a limit, so it does not by itself mean that time is
  // up.
  if (limit == 0)
    return 0.0;
  return std::max(0.0, static_cast<double>(limit) - elapsed());
}

bool GameEngineBase::clearedAllWords() const {
  return _finished && !_timedOut && _hits >= _level->words.size();
}

QString GameEngineBase::recordID() const {
  return recordIDFor(_kind, *_level);
}

QString GameEngineBase::recordTitle() const {
  return recordTitleFor(*_level, _kind);
}

// Reads the live counters, which outlast the end of a run but not the next prepareStart(); take
// the record before starting again or leaving.
PracticeRecord GameEngineBase::makeRecord() const {
  return PracticeRecord::make(_clock, PracticeMode::game, recordID(), recordTitle(), elapsed(),
                              _hits, _correctKeys, _wrongKeys, _score);
}

int GameEngineBase::basePoints(const QString& text, bool isChinese) {
  // Characters, not UTF-16 units: a rare character outside the basic plane is one.
  int characters = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()))
      ++characters;
  }
  // A single Chinese character scores as two, 24 points, and three score 36; a five-letter word
  // scores 50.
  return isChinese ? 12 * std::max(2, characters) : 10 * characters;
}

// The lowercase form of one ASCII letter; digits, accented letters and longer strings give none.
std::optional<QChar> GameEngineBase::letterFor(const QString& character) {
  if (character.size() != 1)
    return std::nullopt;
  const char16_t c = character.at(0).unicode();
  if (c >= u'a' && c <= u'z')
    return QChar(c);
  if (c >= u'A' && c <= u'Z')
    return QChar(static_cast<char16_t>(c - u'A' + u'a'));
  return std::nullopt;
}

void GameEngineBase::prepareStart(int startingLives) {
  stopTicker();
  _input.clear();
  _mistakeTally.clear();
  _score = 0;
  _combo = 0;
  _bestCombo = 0;
  _lives = startingLives;
  _hits = 0;
  _correctKeys = 0;
  _wrongKeys = 0;
  _elapsedMicros = 0;
  _errorFlash = false;
  _finished = false;
  _timedOut = false;
  // Flash tasks of the previous run may still be waiting, as the task list is not cleared here.
  // The new number makes them do nothing instead of ending a flash of this run too early.
  ++_flashGeneration;
  _state = GameState::playing;
  _lastTick = _clock.monotonicMicros();
  clearBoard();
}

void GameEngineBase::startTicker(std::function<void(double)> step, bool still) {
  stopTicker();
  if (_disposed)
    return;
  _step = std::move(step);
  _stillBoard = still;
  _ticking = true;
  armTicker();
}

void GameEngineBase::stopTicker() {
  _ticker.stop();
  // pause() stops the timer but leaves this flag set, which is how resume() knows that there is a
  // driver to arm again.
  _ticking = false;
}

void GameEngineBase::notifyGame() {
  if (!_disposed)
    Q_EMIT changed();
}

int GameEngineBase::registerHit(int basePoints) {
  ++_hits;
  ++_combo;
  _bestCombo = std::max(_bestCombo, _combo);
  // The combo already includes this hit: with 10 base points the first hit gains 12, the second in
  // a row 14, the third 16.
  const int gained = basePoints + 2 * _combo;
  _score += gained;
  return gained;
}

void GameEngineBase::noteMistake(int occurrence, const GameWord& word, const QString& typed) {
  _mistakeTally.missWord(occurrence, word, typed);
}

// A wrong key costs no combo; registerMiss() and loseLife() are what reset it.
void GameEngineBase::registerError() {
  ++_wrongKeys;
  flashError();
}

void GameEngineBase::registerMiss() {
  _combo = 0;
}

void GameEngineBase::loseLife(int count) {
  // Lives stop at zero, but the run goes on until the game calls gameOver().
  _lives = std::max(0, _lives - count);
  registerMiss();
  flashError();
}

void GameEngineBase::flashError() {
  _errorFlash = true;
  // Every flash takes a new number, and a task whose number is outdated does nothing. With two
  // errors in quick succession the flash thus lasts its full time after the second.
  const int generation = ++_flashGeneration;
  notifyGame();
  scheduleAfter(kFlashMs, [this, generation] {
    if (_disposed || generation != _flashGeneration)
      return;
    _errorFlash = false;
    notifyGame();
  });
}

void GameEngineBase::finish() {
  // No value leaves _timedOut as prepareStart() set it, false.
  endRun(std::nullopt);
}

void GameEngineBase::finishByTime() {
  endRun(true);
}

void GameEngineBase::gameOver() {
  endRun(false);
}

void GameEngineBase::endRun(std::optional<bool> timedOut) {
  // A run that ends between two firings of a still board's driver: its record counts
  // the time played up to now.
  if (_stillBoard && _ticking && _state == GameState::playing)
    advanceGameTime();
  stopTicker();
  _state = GameState::over;
  _finished = true;
  if (timedOut)
    _timedOut = *timedOut;
  _input.clear();
  notifyGame();
}

void GameEngineBase::scheduleAfter(int ms, std::function<void()> task) {
  if (_disposed)
    return;
  // The running number breaks ties between tasks with the same due time.
  _tasks.push_back(
      Task{_clock.monotonicMicros() + qint64{ms} * 1000, _taskOrder++, std::move(task)});
  armTaskTimer();
}

void GameEngineBase::armTaskTimer() {
  if (_disposed || _tasks.empty()) {
    _taskTimer.stop();
    return;
  }
  const auto earliest = std::min_element(
      _tasks.begin(), _tasks.end(), [](const Task& a, const Task& b) { return a.due < b.due; });
  // An overdue task gives a wait of zero. Waits are capped at a minute; for a later task the timer
  // wakes early, finds nothing due and is armed again.
  const qint64 waitMicros = std::max<qint64>(0, earliest->due - _clock.monotonicMicros());
  // Rounded up: a timer that fires a fraction of a millisecond early finds nothing due
  // and simply re-arms.
  _taskTimer.start(static_cast<int>(std::min<qint64>((waitMicros + 999) / 1000, 60'000)));
}

double GameEngineBase::randomReal() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(_random);
}

int GameEngineBase::randomIndex(int count) {
  Q_ASSERT(count > 0);
  const int index = static_cast<int>(randomReal() * count);
  // Rounding can bring the product up to count itself, which would be one past the last index.
  return std::clamp(index, 0, count - 1);
}

QList<GameWord> GameEngineBase::shuffledLevelWords() {
  QList<GameWord> words = _level->words;
  // Goes from the end and swaps each place with a random one at or before it, itself included,
  // which gives all orders the same chance. The level's own list is unchanged, since words is a
  // copy.
  for (qsizetype i = words.size() - 1; i > 0; --i)
    words.swapItemsAt(i, randomIndex(static_cast<int>(i) + 1));
  return words;
}
