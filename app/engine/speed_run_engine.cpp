/*
 * Runs a word game in which one current word is matched letter by letter. A letter that continues
 * the pinyin extends the shared input; completing the word scores it, empties the input and draws
 * the next word from a queue that is reshuffled when it runs out.
 */
#include "engine/speed_run_engine.h"

SpeedRunEngine::SpeedRunEngine(GameLevelPtr level, Clock& clock, std::optional<quint32> seed,
                               QObject* parent)
    : GameEngineBase(std::move(level), GameKind::speed, clock, seed, parent) {}

void SpeedRunEngine::start() {
  prepareStart();
  _queue = shuffledLevelWords();
  _current = takeWord();
  // Nothing moves; the driver only redraws the remaining time.
  startTicker([this](double) { notifyGame(); }, true);
  notifyGame();
}

void SpeedRunEngine::type(const QString& character) {
  if (_state != GameState::playing || !_current)
    return;
  const std::optional<QChar> letter = letterFor(character);
  if (!letter)
    return;
  const QString candidate = _input + *letter;
  // A wrong letter is not stored here: with "ma" typed of "mao", "r" is tested as "mar" and then
  // dropped.
  if (!_current->pinyin.startsWith(candidate)) {
    noteMistake(hits(), *_current, candidate);
    registerError();
    return;
  }
  _input = candidate;
  ++_correctKeys;
  if (_current->pinyin == candidate) {
    registerHit(basePoints(*_current));
    _input.clear();
    _current = takeWord();
  }
  notifyGame();
}

void SpeedRunEngine::backspace() {
  if (_state != GameState::playing || _input.isEmpty())
    return;
  _input.chop(1);
  notifyGame();
}

void SpeedRunEngine::clearBoard() {
  _queue.clear();
  _current.reset();
}

QList<GameWord> SpeedRunEngine::upcoming() const {
  return _queue.first(std::min<qsizetype>(3, _queue.size()));
}

std::optional<GameWord> SpeedRunEngine::takeWord() {
  if (_queue.isEmpty())
    _queue = shuffledLevelWords();
  // Still empty after a refill means the level gave no words; type() then ignores every key.
  if (_queue.isEmpty())
    return std::nullopt;
  return _queue.takeFirst();
}
