#include "engine/mole_engine.h"

#include <algorithm>
#include <array>

double MoleWord::progress() const {
  return lifetime > 0.0 ? std::clamp(remaining / lifetime, 0.0, 1.0) : 0.0;
}

MoleEngine::MoleEngine(GameLevelPtr level, Clock& clock, std::optional<quint32> seed,
                       QObject* parent)
    : GameEngineBase(std::move(level), GameKind::mole, clock, seed, parent) {}

void MoleEngine::start() {
  prepareStart(kStartingLives);
  _moles.clear();
  _queue = shuffledLevelWords();
  _activeID.reset();
  _spawnClock = 0.0;
  spawnMole();
  startTicker([this](double dt) { frameStep(dt); });
  notifyGame();
}

void MoleEngine::type(const QString& character) {
  if (_state != GameState::playing)
    return;
  const std::optional<QChar> letter = letterFor(character);
  if (!letter)
    return;
  const QString candidate = _input + *letter;
  const std::optional<qsizetype> target = soonestMatching(candidate);
  if (!target) {
    registerError();
    return;
  }
  _input = candidate;
  _activeID = _moles.at(*target).id;
  ++_correctKeys;
  if (_moles.at(*target).word.pinyin == candidate)
    hitMole(*target);
  else
    notifyGame();
}

void MoleEngine::backspace() {
  if (_state != GameState::playing || _input.isEmpty())
    return;
  _input.chop(1);
  if (_input.isEmpty()) {
    _activeID.reset();
  } else {
    const std::optional<qsizetype> target = soonestMatching(_input);
    _activeID = target ? std::optional<int>(_moles.at(*target).id) : std::nullopt;
  }
  notifyGame();
}

void MoleEngine::leave() {
  prepareStart(kStartingLives);
  _state = GameState::ready;
  _moles.clear();
  _queue.clear();
  _activeID.reset();
  _spawnClock = 0.0;
  notifyGame();
}

std::optional<MoleWord> MoleEngine::activeMole() const {
  if (!_activeID)
    return std::nullopt;
  for (const MoleWord& mole : _moles) {
    if (mole.id == *_activeID)
      return mole;
  }
  return std::nullopt;
}

int MoleEngine::stage() const {
  return std::min(hits() / 8, 5);
}

double MoleEngine::spawnInterval() const {
  return std::max(1.05, (2.2 - 0.06 * stage()) * level().spawnScale / speedMultiplier());
}

double MoleEngine::lifetimeFor(const GameWord& word) const {
  const double seconds = (static_cast<double>(word.pinyin.size()) * 0.1 + 6.0) / speedMultiplier();
  return std::clamp(seconds, 4.8, 9.0);
}

void MoleEngine::frameStep(double dt) {
  int escaped = 0;
  bool targetEscaped = false;
  for (qsizetype i = 0; i < _moles.size();) {
    MoleWord& mole = _moles[i];
    mole.remaining -= dt;
    if (mole.remaining <= 0.0) {
      ++escaped;
      targetEscaped = targetEscaped || (_activeID && *_activeID == mole.id);
      _moles.removeAt(i);
    } else {
      ++i;
    }
  }
  if (escaped > 0) {
    if (targetEscaped) {
      _input.clear();
      _activeID.reset();
    }
    loseLife(escaped);
    if (_lives < 1) {
      gameOver();
      return;
    }
  }
  _spawnClock += dt;
  const double interval = spawnInterval();
  while (_spawnClock >= interval && _moles.size() < kMaxMoles) {
    _spawnClock -= interval;
    spawnMole();
  }
  // A full field saves up at most one interval, so a mole follows at once when one of
  // the three is gone, but never a burst of them.
  if (_moles.size() >= kMaxMoles)
    _spawnClock = std::min(_spawnClock, interval);
  notifyGame();
}

void MoleEngine::spawnMole() {
  if (_queue.isEmpty())
    _queue = shuffledLevelWords();
  if (_queue.isEmpty() || _moles.size() >= kMaxMoles)
    return;
  std::array<bool, kHoles> used{};
  for (const MoleWord& mole : _moles) used[static_cast<size_t>(mole.hole)] = true;
  QList<int> free;
  for (int hole = 0; hole < kHoles; ++hole) {
    if (!used[static_cast<size_t>(hole)])
      free.append(hole);
  }
  MoleWord mole;
  mole.word = _queue.takeFirst();
  mole.lifetime = mole.remaining = lifetimeFor(mole.word);
  mole.id = _nextID++;
  mole.hole = free.at(randomIndex(static_cast<int>(free.size())));
  _moles.append(mole);
}

void MoleEngine::hitMole(qsizetype index) {
  const MoleWord mole = _moles.takeAt(index);
  registerHit(basePoints(mole.word));
  _input.clear();
  _activeID.reset();
  // After a hit the next mole follows within half an interval when there is room.
  _spawnClock = std::max(_spawnClock, spawnInterval() / 2.0);
  notifyGame();
}

std::optional<qsizetype> MoleEngine::soonestMatching(const QString& prefix) const {
  std::optional<qsizetype> best;
  for (qsizetype i = 0; i < _moles.size(); ++i) {
    if (!_moles.at(i).word.pinyin.startsWith(prefix))
      continue;
    if (!best || _moles.at(i).remaining < _moles.at(*best).remaining)
      best = i;
  }
  return best;
}
