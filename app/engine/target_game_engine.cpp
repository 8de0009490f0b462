/*
 * Matches typed letters against several targets and keeps both the letters and the id of the
 * target they fit. The aim is worked out afresh from the whole prefix on each accepted key, so it
 * may move to another target in mid-word.
 */
#include "engine/target_game_engine.h"

void TargetGameEngine::type(const QString& character) {
  if (_state != GameState::playing)
    return;
  const std::optional<QChar> letter = letterFor(character);
  if (!letter)
    return;
  const QString candidate = _input + *letter;
  const std::optional<qsizetype> target = matchTarget(candidate);
  if (!target) {
    // Only letters already on their way name the word they meant; a first letter that
    // starts no word meant none of them.
    if (const std::optional<qsizetype> aimed = _input.isEmpty() ? std::nullopt : matchTarget(_input))
      noteMistake(targetID(*aimed), targetWord(*aimed), candidate);
    registerError();
    return;
  }
  ++_correctKeys;
  if (targetPinyin(*target) == candidate) {
    // The hit notifies, so letters and aim go first; listeners then never see an aim at a removed
    // target.
    clearAim();
    hitTarget(*target);
    return;
  }
  _input = candidate;
  _activeID = targetID(*target);
  notifyGame();
}

void TargetGameEngine::backspace() {
  if (_state != GameState::playing || _input.isEmpty())
    return;
  _input.chop(1);
  if (_input.isEmpty()) {
    _activeID.reset();
  } else {
    const std::optional<qsizetype> target = matchTarget(_input);
    // A shorter prefix can fit a target the longer one ruled out.
    _activeID = target ? std::optional<int>(targetID(*target)) : std::nullopt;
  }
  notifyGame();
}

void TargetGameEngine::clearAim() {
  _input.clear();
  _activeID.reset();
}
