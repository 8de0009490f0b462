/*
 * Drives one lesson as a small state machine: ready, running, paused and finished. An accepted key
 * either extends the pinyin buffer or completes the unit, which moves the cursor on past units
 * that ask for nothing, and passing the last unit freezes the time. Running time is the sum of
 * closed stretches plus the open one since the last start or resume. Changes are announced through
 * one signal, and error flashes end by timers that are matched to their flash by a token.
 */
#include "engine/typing_session.h"

#include <QTimer>

#include <algorithm>

#include "services/clock.h"

namespace {

// A unit is typed only when it asks for something. An empty requirement could never be
// met and would hold the learner on that unit for good, so it is passed over like a
// unit without one.
bool isTypeable(const PracticeUnit& unit) {
  return unit.req() && !unit.req()->isEmpty();
}

// The one character that a pinyin key may contribute: an ASCII letter or digit after
// lower-casing, so that Shift and Caps Lock do not matter.
std::optional<char16_t> pinyinLetter(const QString& character) {
  const QString lower = character.toLower();
  if (lower.size() != 1) {
    return std::nullopt;
  }
  const char16_t c = lower.front().unicode();
  if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
    return c;
  }
  return std::nullopt;
}

}  // namespace

TypingSession::TypingSession(LessonPtr lesson, const Clock& clock, QObject* parent)
    : QObject(parent), _lesson(std::move(lesson)), _clock(clock) {
  Q_ASSERT(_lesson);
  _characterCount =
      static_cast<int>(std::count_if(_lesson->units.cbegin(), _lesson->units.cend(), isTypeable));
  // The order matters: the reset puts the cursor on unit 0, then the skip moves it to the first
  // typeable unit, or finishes a lesson that has none.
  _reset();
  _skipAutoUnits();
}

TypingSession::~TypingSession() = default;

const PracticeUnit* TypingSession::currentUnit() const {
  if (_index < 0 || _index >= _lesson->units.size()) {
    return nullptr;
  }
  return &_lesson->units[_index];
}

InputResult TypingSession::input(const QString& character) {
  // A paused session takes no keys; only resume() lets typing go on.
  if ((_phase != SessionPhase::running && _phase != SessionPhase::ready) || _finished) {
    return InputResult::ignored;
  }
  const PracticeUnit* unit = currentUnit();
  if (!unit || !isTypeable(*unit)) {
    return InputResult::ignored;
  }
  // The clock starts with the first key that reaches a typeable unit, even one that is
  // ignored below.
  _ensureStarted();
  const QString& req = *unit->req();

  if (_lesson->mode == PracticeMode::chinese) {
    if (character == u" ") {
      return InputResult::ignored;
    }
    std::optional<char16_t> letter = pinyinLetter(character);
    // 微软双拼 types ing on the semicolon key; only a unit that asks for it takes it.
    if (!letter && character == u";" && req.contains(u';')) {
      letter = u';';
    }
    if (!letter) {
      return InputResult::ignored;
    }
    const qsizetype typed = _pinyinBuffer.size();
    // The buffer's length is the position of the letter due: with "n" typed of "ni", position 1
    // asks for "i". The buffer always holds a correct prefix, as wrong letters are never appended.
    if (typed >= req.size() || req.at(typed) != QChar(*letter)) {
      if (typed < req.size()) {
        // The miss is charged to the key that was due, with the pressed one as what was typed
        // instead.
        _keyTally.miss(KeyTally::fold(req.at(typed).unicode()), *letter);
      }
      _noteMistake(_pinyinBuffer + QChar(*letter));
      ++_wrongKeys;
      // This notifies by itself, so the early return skips the _notify() at the end.
      _flashError(character);
      return InputResult::wrong;
    }
    _keyTally.hit(*letter, _runningMs());
    _pinyinBuffer.append(QChar(*letter));
    ++_correctKeys;
    if (_pinyinBuffer.size() == req.size()) {
      // Emptied before advancing, so the next unit starts from its first letter.
      _pinyinBuffer.clear();
      _advance();
    }
  } else {
    // Keys are counted by the character asked for; a unit asking for more than one
    // character names no single key.
    const std::optional<char16_t> key =
        req.size() == 1 ? std::optional(KeyTally::fold(req.front().unicode())) : std::nullopt;
    if (character != req) {
      if (key) {
        const char16_t typed =
            character.size() == 1 ? KeyTally::fold(character.front().unicode()) : 0;
        // The characters differ here, so equal folded values mean they differ only in what folding
        // removes; that is marked apart, not as a key mistaken for itself. Input that is not
        // exactly one character counts as 0.
        _keyTally.miss(*key, typed == *key ? KeyTally::kCaseSlip : typed);
      }
      _noteMistake(character);
      ++_wrongKeys;
      _flashError(character);
      return InputResult::wrong;
    }
    if (key) {
      _keyTally.hit(*key, _runningMs());
    }
    ++_correctKeys;
    _advance();
  }
  _notify();
  return InputResult::correct;
}

void TypingSession::backspace() {
  if (_phase != SessionPhase::ready && _phase != SessionPhase::running) {
    return;
  }
  if (_lesson->mode != PracticeMode::chinese || _pinyinBuffer.isEmpty()) {
    return;
  }
  _pinyinBuffer.chop(1);
  _notify();
}

void TypingSession::pause() {
  if (_phase != SessionPhase::running) {
    return;
  }
  if (_runningSince) {
    // Banks the stretch just ended. Typing for 3 s, pausing for 10 s and typing for 2 s more gives
    // 5 s, since resume() opens a new stretch.
    _accumulatedMicros += _nowMicros() - *_runningSince;
  }
  _runningSince.reset();
  _phase = SessionPhase::paused;
  _notify();
}

void TypingSession::resume() {
  if (_phase != SessionPhase::paused) {
    return;
  }
  _runningSince = _nowMicros();
  _phase = SessionPhase::running;
  _notify();
}

void TypingSession::togglePause() {
  if (_phase == SessionPhase::running) {
    pause();
  } else if (_phase == SessionPhase::paused) {
    resume();
  }
}

void TypingSession::restart() {
  _reset();
  // _reset() leaves the token alone because it must only grow: if it went back to 0, a timer from
  // before the restart could match a new flash and end it early.
  ++_flashToken;
  _skipAutoUnits();
  _notify();
}

void TypingSession::retype(LessonPtr lesson) {
  Q_ASSERT(lesson && lesson->units.size() == _lesson->units.size());
  _lesson = std::move(lesson);
  // The new units may ask for keys where the old ones did not, so the base of progress() is
  // counted again.
  _characterCount =
      static_cast<int>(std::count_if(_lesson->units.cbegin(), _lesson->units.cend(), isTypeable));
  restart();
}

void TypingSession::dispose() {
  _disposed = true;
  disconnect(this, &TypingSession::changed, nullptr, nullptr);
}

void TypingSession::expireFlash(int token) {
  if (_disposed || token != _flashToken) {
    return;
  }
  _errorFlash = false;
  _wrongCharacter.reset();
  _notify();
}

double TypingSession::elapsed() const {
  if (_finished) {
    return static_cast<double>(_finalDurationMs) / 1000.0;
  }
  qint64 micros = _accumulatedMicros;
  if (_phase == SessionPhase::running && _runningSince) {
    micros += _nowMicros() - *_runningSince;
  }
  // The integer division cuts to whole milliseconds first: 1,234,567 µs becomes 1234 ms, then
  // 1.234 s.
  return static_cast<double>(micros / 1000) / 1000.0;
}

double TypingSession::speed() const {
  const double seconds = elapsed();
  // 30 units in 20 s give 90 a minute. The threshold also keeps the division away from zero.
  return seconds > 0.8 ? _typedCount / (seconds / 60.0) : 0.0;
}

double TypingSession::progress() const {
  if (_characterCount == 0) {
    return 0.0;
  }
  return std::clamp(static_cast<double>(_typedCount) / _characterCount, 0.0, 1.0);
}

bool TypingSession::needsShift() const {
  const PracticeUnit* unit = currentUnit();
  if (_lesson->mode == PracticeMode::chinese || !unit) {
    return false;
  }
  return unit->c() != unit->c().toLower();
}

std::optional<QString> TypingSession::nextKey() const {
  const PracticeUnit* unit = currentUnit();
  if (!unit || !isTypeable(*unit)) {
    return std::nullopt;
  }
  if (_lesson->mode != PracticeMode::chinese) {
    return unit->c();
  }
  const QString& req = *unit->req();
  if (_pinyinBuffer.size() < req.size()) {
    return QString(req.at(_pinyinBuffer.size()));
  }
  return std::nullopt;
}

int TypingSession::currentLineID() const {
  const QList<LessonLine>& lines = _lesson->lines();
  if (lines.isEmpty()) {
    return 0;
  }
  // Lines are in text order and their ends strictly increase, so the first line that
  // ends after the cursor can be found by bisection.
  const auto line = std::partition_point(lines.cbegin(), lines.cend(), [this](const LessonLine& l) {
    // The end is exclusive: a line starting at 0 with 5 units holds indexes 0 to 4, and index 5
    // belongs to the next line.
    return l.start + l.units.size() <= _index;
  });
  return line == lines.cend() ? lines.back().id : line->id;
}

PracticeRecord TypingSession::makeRecord() const {
  // The duration is the frozen one, which stays 0 until _finish() has set it.
  return PracticeRecord::make(_clock, _lesson->mode, _lesson->id, _lesson->title,
                              static_cast<double>(_finalDurationMs) / 1000.0, _typedCount,
                              _correctKeys, _wrongKeys);
}

int TypingSession::indexAfterCurrent() const {
  if (_finished) {
    return _index;
  }
  const int count = static_cast<int>(_lesson->units.size());
  // Looks ahead by the same rule as _skipAutoUnits() without moving the cursor: from index 0, with
  // only unit 1 asking for nothing, the result is 2.
  int next = _index + 1;
  while (next < count && !isTypeable(_lesson->units[next])) {
    ++next;
  }
  return std::min(next, count);
}

void TypingSession::_reset() {
  _index = 0;
  _pinyinBuffer.clear();
  _phase = SessionPhase::ready;
  _errorFlash = false;
  _wrongCharacter.reset();
  _typedCount = 0;
  _correctKeys = 0;
  _wrongKeys = 0;
  _finished = false;
  _accumulatedMicros = 0;
  _runningSince.reset();
  _finalDurationMs = 0;
  _keyTally.clear();
  _mistakeTally.clear();
}

void TypingSession::_ensureStarted() {
  if (_phase != SessionPhase::ready) {
    return;
  }
  _phase = SessionPhase::running;
  _runningSince = _nowMicros();
}

void TypingSession::_skipAutoUnits() {
  const qsizetype count = _lesson->units.size();
  while (_index < count && !isTypeable(_lesson->units[_index])) {
    ++_index;
  }
  // Reached from the constructor and restart() too, which is how a lesson with nothing to type
  // ends without a key.
  if (_index >= count) {
    _finish();
  }
}

void TypingSession::_advance() {
  ++_index;
  ++_typedCount;
  _skipAutoUnits();
  // The skip has already finished the session in this case; the guard in _finish() makes the
  // second call do nothing, so the time is frozen once.
  if (_index >= _lesson->units.size()) {
    _finish();
  }
}

void TypingSession::_finish() {
  if (_finished) {
    return;
  }
  // Nothing is open when the lesson finished without a key; the total is then 0 and the floor
  // below reports 500 ms.
  if (_runningSince) {
    _accumulatedMicros += _nowMicros() - *_runningSince;
  }
  _runningSince.reset();
  // A run shorter than half a second would give absurd speeds; the floor keeps the
  // reported time meaningful.
  _finalDurationMs = std::max<qint64>(500, _accumulatedMicros / 1000);
  _phase = SessionPhase::finished;
  _finished = true;
  _pinyinBuffer.clear();
}

void TypingSession::_noteMistake(const QString& typed) {
  // Without an item for this position the mistake is left out of this tally, while the caller
  // still counts the wrong key. The typed text is joined to what the item already holds, so the
  // whole attempt is recorded.
  if (const std::optional<MistakeItem> item = MistakeTally::itemAt(*_lesson, _index)) {
    _mistakeTally.miss(item->start, item->key, item->pinyin, item->typedSoFar + typed);
  }
}

void TypingSession::_flashError(const QString& character) {
  _wrongCharacter = character;
  _errorFlash = true;
  // The timer keeps its own copy of the token. After a second wrong key, the first timer carries
  // an older number and expireFlash() ignores it.
  const int token = ++_flashToken;
  auto* timer = new QTimer(this);
  timer->setSingleShot(true);
  connect(timer, &QTimer::timeout, this, [this, timer, token] {
    timer->stop();
    // Each wrong key creates a timer, so each is freed once it fires and they do not pile up until
    // the session ends. Deletion is deferred because this runs inside the timer's own signal.
    timer->deleteLater();
    expireFlash(token);
  });
  timer->start(kFlashMs);
  _notify();
}

void TypingSession::_notify() {
  if (!_disposed) {
    Q_EMIT changed();
  }
}

qint64 TypingSession::_nowMicros() const {
  return _clock.monotonicMicros();
}

qint64 TypingSession::_runningMs() const {
  // Unlike elapsed(), this ignores the finished state and gives whole milliseconds; input() calls
  // it after the clock has started, to time each hit.
  qint64 micros = _accumulatedMicros;
  if (_runningSince) {
    micros += _nowMicros() - *_runningSince;
  }
  return micros / 1000;
}
