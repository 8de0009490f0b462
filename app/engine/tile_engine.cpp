/*
 * Runs a board of word tiles that is refilled only when it is empty. Starting a run shuffles the
 * level's words into a queue and places the first screen; each hit removes one tile, and the last
 * one triggers the next fill. The target size of a screen is recomputed when the level or the
 * board is reset, because filling relies on it.
 */
#include "engine/tile_engine.h"

#include <QSet>

#include <algorithm>

TileEngine::TileEngine(GameLevelPtr level, Clock& clock, std::optional<quint32> seed,
                       QObject* parent)
    : TargetGameEngine(std::move(level), GameKind::tiles, clock, seed, parent) {
  _screenSize = computeScreenSize();
}

void TileEngine::start() {
  prepareStart();
  _queue = shuffledLevelWords();
  fillScreen();
  // Nothing moves; the driver only redraws the remaining time.
  startTicker([this](double) { notifyGame(); }, true);
  notifyGame();
}

std::optional<GameWord> TileEngine::activeTileWord() const {
  const std::optional<WordTile> tile = activeIn(_tiles);
  return tile ? std::optional<GameWord>(tile->word) : std::nullopt;
}

void TileEngine::levelReplaced() {
  _screenSize = computeScreenSize();
}

void TileEngine::clearBoard() {
  _tiles.clear();
  _queue.clear();
  _activeID.reset();
  _screenIndex = 1;
  _screenSize = computeScreenSize();
}

int TileEngine::computeScreenSize() const {
  QSet<QString> texts;
  // Counts texts, not words: 15 words of which 5 repeat an earlier text give a screen of 10.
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
  // The queue refills itself, so a level with words never runs dry and only this bound is sure to
  // end the search. A screen of 12 from a level of 20 words allows 80 draws.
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
  // The slot is the list size before the append, so slots run from 0 on each screen, while ids go
  // on rising across screens and runs.
  _tiles.append(WordTile{_nextID++, static_cast<int>(_tiles.size()), word});
}

void TileEngine::hitTarget(qsizetype index) {
  // Copied out, since the tile leaves the list before its word is scored.
  const WordTile tile = _tiles.takeAt(index);
  registerHit(basePoints(tile.word));
  if (_tiles.isEmpty()) {
    ++_screenIndex;
    fillScreen();
  }
  notifyGame();
}

std::optional<qsizetype> TileEngine::matchTarget(const QString& prefix) const {
  std::optional<qsizetype> best;
  for (qsizetype i = 0; i < _tiles.size(); ++i) {
    if (!_tiles.at(i).word.pinyin.startsWith(prefix))
      continue;
    if (!best || _tiles.at(i).slot < _tiles.at(*best).slot)
      best = i;
  }
  return best;
}
