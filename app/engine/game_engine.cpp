/*
 * Plays the falling-words run: start shuffles the level's words into a queue, and frameStep moves
 * the words on the board, spawns the next one when its interval has passed and checks for the end.
 * Typing reaches the board through the overrides, where matchTarget picks the word to aim at and
 * hitTarget removes it and scores. Both paths finish the run through checkEndOfWords once queue
 * and board are empty. Words and bursts draw their ids from one counter that is not reset between
 * runs.
 */
#include "engine/game_engine.h"

#include <algorithm>

GameEngine::GameEngine(GameLevelPtr level, Clock& clock, std::optional<quint32> seed,
                       QObject* parent)
    : TargetGameEngine(std::move(level), GameKind::falling, clock, seed, parent) {}

void GameEngine::start() {
  // prepareStart empties the queue through clearBoard, so the queue can only be filled after it.
  prepareStart(3);
  _queue = shuffledLevelWords();
  // Two words at once, so the board never starts empty.
  spawnWord();
  spawnWord();
  startTicker([this](double dt) { frameStep(dt); });
  notifyGame();
}

void GameEngine::clearBoard() {
  _fallingWords.clear();
  _bursts.clear();
  _queue.clear();
  _activeID.reset();
  _spawnClock = 0.0;
}

int GameEngine::stage() const {
  // Hits 0 to 5 are stage 0, 6 to 11 stage 1, and from 54 hits on the stage stays at 9.
  return std::min(hits() / 6, 9);
}

double GameEngine::stageSpeedFactor() const {
  return 1.0 + 0.12 * stage();
}

double GameEngine::spawnInterval() const {
  // With both scales at 1, stage 5 gives 1.8 - 0.6 = 1.2 s and stage 9 gives 0.72 s; the floor
  // takes effect only with a smaller spawn scale or a higher speed multiplier.
  return std::max(0.55, (1.8 - 0.12 * stage()) * level().spawnScale / speedMultiplier());
}

void GameEngine::frameStep(double dt) {
  const double factor = stageSpeedFactor();
  const bool over = dropExpired(_fallingWords, [factor, dt](FallingWord& word) {
    word.y += word.speed * factor * dt;
    return word.y >= kMissY;
  });
  if (over)
    return;
  _spawnClock += dt;
  if (_spawnClock >= spawnInterval()) {
    // Any overshoot is dropped, so a frame spawns at most one word.
    _spawnClock = 0.0;
    spawnWord();
  }
  // finish notifies by itself, so a frame that ends the run does not notify again here.
  if (!checkEndOfWords())
    notifyGame();
}

void GameEngine::spawnWord() {
  if (_queue.isEmpty())
    return;
  const GameWord word = _queue.takeFirst();
  const bool chinese = level().script == GameScript::chinese;
  const double low = chinese ? 0.22 : 0.16;
  const double high = chinese ? 0.78 : 0.84;
  // The draws are named and taken in a fixed order, so a given seed places the words the same way
  // in every run of the program.
  const double r1 = randomReal();
  const double r2 = randomReal();
  const double r3 = randomReal();
  FallingWord falling;
  falling.id = _nextID++;
  falling.text = word.text;
  falling.pinyin = word.pinyin;
  falling.displayPinyin = word.displayPinyin;
  falling.isChinese = word.isChinese;
  falling.x = low + r1 * (high - low);
  falling.y = kSpawnY;
  // The multiplier is fixed into the word at spawn, so a later change affects only new words,
  // while the stage factor is applied anew in each frame.
  falling.speed = (0.045 + r2 * 0.023) * level().speedScale * speedMultiplier();
  falling.seed = r3;
  _fallingWords.append(falling);
}

void GameEngine::hitTarget(qsizetype index) {
  const FallingWord word = _fallingWords.takeAt(index);
  const int gained = registerHit(basePoints(word.text, word.isChinese));
  const int burstID = _nextID++;
  _bursts.append(WordBurst{burstID, word.x, word.y, word.seed, gained});
  // The burst is looked up by id because others may have gone meanwhile. After a restart the old
  // id is not found, and since ids are not reused the task cannot remove a newer burst.
  scheduleAfter(kBurstMs, [this, burstID] {
    const auto burst = std::find_if(_bursts.cbegin(), _bursts.cend(),
                                    [burstID](const WordBurst& b) { return b.id == burstID; });
    if (burst == _bursts.cend())
      return;
    _bursts.erase(burst);
    notifyGame();
  });
  // registerHit has already counted this word, so the extra heart comes at hits 15, 30 and so on,
  // up to five hearts.
  if (hits() % 15 == 0 && _lives < 5)
    ++_lives;
  if (!checkEndOfWords())
    notifyGame();
}

bool GameEngine::checkEndOfWords() {
  if (_state != GameState::playing || !_queue.isEmpty() || !_fallingWords.isEmpty())
    return false;
  finish();
  return true;
}

std::optional<qsizetype> GameEngine::matchTarget(const QString& prefix) const {
  std::optional<qsizetype> best;
  for (qsizetype i = 0; i < _fallingWords.size(); ++i) {
    const FallingWord& word = _fallingWords.at(i);
    if (!word.pinyin.startsWith(prefix))
      continue;
    // Strictly greater: on equal heights the word spawned first keeps the aim.
    if (!best || word.y > _fallingWords.at(*best).y)
      best = i;
  }
  return best;
}
