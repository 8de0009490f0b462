/*
 * Runs the mole field from a ticker: a frame first ages the moles and takes hearts for those that
 * ran out, then turns the time gained into new moles. Words come from _queue, which spawnMole
 * refills with a new shuffle once it is empty. _spawnClock ties the parts together: frames add to
 * it, spawning spends it and a hit may push it forward. Typed letters arrive through the base
 * class, which asks matchTarget for a mole and calls hitTarget when its pinyin is complete.
 */
#include "engine/mole_engine.h"

#include <algorithm>
#include <array>

double MoleWord::progress() const {
  return lifetime > 0.0 ? std::clamp(remaining / lifetime, 0.0, 1.0) : 0.0;
}

MoleEngine::MoleEngine(GameLevelPtr level, Clock& clock, std::optional<quint32> seed,
                       QObject* parent)
    : TargetGameEngine(std::move(level), GameKind::mole, clock, seed, parent) {}

void MoleEngine::start() {
  prepareStart(kStartingLives);
  _queue = shuffledLevelWords();
  spawnMole();
  startTicker([this](double dt) { frameStep(dt); });
  notifyGame();
}

void MoleEngine::clearBoard() {
  _moles.clear();
  _queue.clear();
  _activeID.reset();
  _spawnClock = 0.0;
}

int MoleEngine::stage() const {
  return std::min(hits() / 8, 5);
}

double MoleEngine::spawnInterval() const {
  return std::max(1.05, (2.2 - 0.06 * stage()) * level().spawnScale / speedMultiplier());
}

double MoleEngine::lifetimeFor(const GameWord& word) const {
  // Four letters at multiplier 1 give 0.4 + 6.0 = 6.4 seconds; at multiplier 2 the 3.2 seconds are
  // raised to 4.8.
  const double seconds = (static_cast<double>(word.pinyin.size()) * 0.1 + 6.0) / speedMultiplier();
  return std::clamp(seconds, 4.8, 9.0);
}

void MoleEngine::frameStep(double dt) {
  const bool over = dropExpired(_moles, [dt](MoleWord& mole) {
    mole.remaining -= dt;
    return mole.remaining <= 0.0;
  });
  if (over)
    return;
  _spawnClock += dt;
  const double interval = spawnInterval();
  while (_spawnClock >= interval && _moles.size() < kMaxMoles) {
    // Subtracting the interval instead of zeroing the clock keeps the remainder for the next mole,
    // and ends the loop even when spawnMole finds no word.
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
  // kMaxMoles is below kHoles, so at least one hole is free here.
  mole.hole = free.at(randomIndex(static_cast<int>(free.size())));
  _moles.append(mole);
}

void MoleEngine::hitTarget(qsizetype index) {
  const MoleWord mole = _moles.takeAt(index);
  registerHit(basePoints(mole.word));
  // After a hit the next mole follows within half an interval when there is room.
  _spawnClock = std::max(_spawnClock, spawnInterval() / 2.0);
  notifyGame();
}

std::optional<qsizetype> MoleEngine::matchTarget(const QString& prefix) const {
  std::optional<qsizetype> best;
  for (qsizetype i = 0; i < _moles.size(); ++i) {
    if (!_moles.at(i).word.pinyin.startsWith(prefix))
      continue;
    if (!best || _moles.at(i).remaining < _moles.at(*best).remaining)
      best = i;
  }
  return best;
}
