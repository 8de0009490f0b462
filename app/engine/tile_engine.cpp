#include "engine/tile_engine.h"

#include <QSet>

#include <algorithm>

TileEngine::TileEngine(GameLevelPtr level, Clock& clock, std::optional<quint32> seed,
                       QObject* parent)
    : GameEngineBase(std::move(level), GameKind::tiles, clock, seed, parent) {
  _screenSize = computeScreenSize();
}

void TileEngine::start() {
  prepareStart();
  _queue = shuffledLevelWords();
  _tiles.clear();
  _activeID.reset();
  _screenIndex = 1;
  _screenSize = computeScreenSize();
  fillScreen();
  // Nothing moves; each frame only redraws the remaining time.
  startTicker([this](double) { notifyGame(); });
  notifyGame();
}

void TileEngine::type(const QString& character) {
  if (_state != GameState::playing)
    return;
  const std::optional<QChar> letter = letterFor(character);
  if (!letter)
    return;
  const QString candidate = _input + *letter;
  const std::optional<qsizetype> target = firstMatching(candidate);
  if (!target) {
    registerError();
    return;
  }
  _input = candidate;
  _activeID = _tiles.at(*target).id;
  ++_correctKeys;
  if (_tiles.at(*target).word.pinyin == candidate)
    hitTile(*target);
  else
    notifyGame();
}

void TileEngine::backspace() {
  if (_state != GameState::playing || _input.isEmpty())
    return;
  _input.chop(1);
  if (_input.isEmpty()) {
    _activeID.reset();
  } else {
    const std::optional<qsizetype> target = firstMatching(_input);
    _activeID = target ? std::optional<int>(_tiles.at(*target).id) : std::nullopt;
  }
  notifyGame();
}

void TileEngine::leave() {
  prepareStart();
  _state = GameState::ready;
  _tiles.clear();
  _queue.clear();
  _activeID.reset();
  _screenIndex = 1;
  _screenSize = computeScreenSize();
  notifyGame();
}

std::optional<GameWord> TileEngine::activeTileWord() const {
  if (!_activeID)
    return std::nullopt;
  for (const WordTile& tile : _tiles) {
    if (tile.id == *_activeID)
      return tile.word;
  }
  return std::nullopt;
}

void TileEngine::levelReplaced() {
  _screenSize = computeScreenSize();
}

int TileEngine::computeScreenSize() const {
  QSet<QString> texts;
  for (const GameWord& word : level().words) texts.insert(word.text);
  return std::min(static_cast<int>(texts.size()), kMaxScreenSize);
}

std::optional<GameWord> TileEngine::takeWord() {
  if (_queue.isEmpty())
    _queue = shuffledLevelWords();
  if (_queue.isEmpty())
    return std::nullopt;
  return _queue.takeFirst();
}

void TileEngine::fillScreen() {
  _tiles.clear();
  QSet<QString> onScreen;
  // First pass: different texts only; a repeated word is used up from the queue all the
  // same, so the next screen does not start with it.
  const qsizetype attempts = 4 * std::max<qsizetype>(_screenSize, level().words.size());
  for (qsizetype i = 0; i < attempts && _tiles.size() < _screenSize; ++i) {
    const std::optional<GameWord> word = takeWord();
    if (!word)
      break;
    if (onScreen.contains(word->text))
      continue;
    onScreen.insert(word->text);
    placeTile(*word);
  }
  // Second pass: fill up, repeats allowed.
  while (_tiles.size() < _screenSize) {
    const std::optional<GameWord> word = takeWord();
    if (!word)
      break;
    placeTile(*word);
  }
}

void TileEngine::placeTile(const GameWord& word) {
  _tiles.append(WordTile{_nextID++, static_cast<int>(_tiles.size()), word});
}

void TileEngine::hitTile(qsizetype index) {
  const WordTile tile = _tiles.takeAt(index);
  registerHit(basePoints(tile.word));
  _input.clear();
  _activeID.reset();
  if (_tiles.isEmpty()) {
    ++_screenIndex;
    fillScreen();
  }
  notifyGame();
}

std::optional<qsizetype> TileEngine::firstMatching(const QString& prefix) const {
  std::optional<qsizetype> best;
  for (qsizetype i = 0; i < _tiles.size(); ++i) {
    if (!_tiles.at(i).word.pinyin.startsWith(prefix))
      continue;
    if (!best || _tiles.at(i).slot < _tiles.at(*best).slot)
      best = i;
  }
  return best;
}
