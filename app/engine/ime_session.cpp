/*
 * Lays committed text over a lesson's characters and times the run. The constructor cuts the
 * lesson into cells; commit() fills them at the cursor and backspace() empties the last one, so
 * cells before the cursor hold typed text and those from it on hold none. The first commit or
 * non-empty preedit starts the time, and filling the last cell freezes it, after which only
 * restart() can change the session.
 */
#include "engine/ime_session.h"

#include <algorithm>

#include "services/clock.h"

ImeSession::ImeSession(LessonPtr lesson, const Clock& clock, QObject* parent)
    : QObject(parent), _lesson(std::move(lesson)), _clock(clock) {
  Q_ASSERT(_lesson);
  for (const PracticeUnit& unit : _lesson->units) {
    if (unit.nl() || unit.c().trimmed().isEmpty()) {
      continue;
    }
    // A unit is normally one character; a longer one is typed character by character.
    for (const char32_t c : unit.c().toUcs4()) {
      _cells.append({QString::fromUcs4(&c, 1), std::nullopt});
    }
  }
  // With no cell to fill, the session is finished from the start and ignores commits.
  _finished = _cells.isEmpty();
  _finalMs = _finished ? 500 : 0;
}

void ImeSession::commit(const QString& text) {
  if (_finished || text.isEmpty()) {
    return;
  }
  _ensureStarted();
  _preedit.clear();
  for (const char32_t c : text.toUcs4()) {
    if (_cursor >= _cells.size()) {
      break;
    }
    Cell& cell = _cells[_cursor];
    cell.typed = QString::fromUcs4(&c, 1);
    // Judged after `typed` is set, since right() compares it with the expected character.
    ++(cell.right() ? _rightCommits : _wrongCommits);
    ++_cursor;
  }
  if (_cursor >= _cells.size()) {
    _finished = true;
    // As in the key-by-key practice, a run shorter than half a second is not a time.
    _finalMs = std::max<qint64>(500, _nowMs() - *_startedAt);
    _preedit.clear();
  }
  Q_EMIT changed();
}

void ImeSession::setPreedit(const QString& preedit) {
  if (_finished || preedit == _preedit) {
    return;
  }
  if (!preedit.isEmpty()) {
    _ensureStarted();
  }
  _preedit = preedit;
  Q_EMIT changed();
}

bool ImeSession::backspace() {
  if (_finished || _cursor == 0) {
    return false;
  }
  --_cursor;
  _cells[_cursor].typed.reset();
  // The commit counters stay as they are: a wrong character, Backspace and then the right one give
  // one right commit of two, an accuracy of 50.
  ++_corrections;
  Q_EMIT changed();
  return true;
}

void ImeSession::restart() {
  for (Cell& cell : _cells) {
    cell.typed.reset();
  }
  _cursor = 0;
  _preedit.clear();
  _startedAt.reset();
  _finished = _cells.isEmpty();
  _finalMs = _finished ? 500 : 0;
  _rightCommits = 0;
  _wrongCommits = 0;
  _corrections = 0;
  Q_EMIT changed();
}

int ImeSession::rightCharacters() const {
  return static_cast<int>(
      std::count_if(_cells.cbegin(), _cells.cend(), [](const Cell& cell) { return cell.right(); }));
}

double ImeSession::elapsed() const {
  if (_finished) {
    return static_cast<double>(_finalMs) / 1000.0;
  }
  return _startedAt ? static_cast<double>(_nowMs() - *_startedAt) / 1000.0 : 0.0;
}

double ImeSession::speed() const {
  const double seconds = elapsed();
  // 30 right characters in 20 s give 30 / (20 / 60) = 90; a run frozen at 0.5 s stays at 0.
  return seconds > 0.8 ? rightCharacters() / (seconds / 60.0) : 0.0;
}

double ImeSession::accuracy() const {
  const int commits = _rightCommits + _wrongCommits;
  return commits == 0 ? 100.0 : 100.0 * _rightCommits / commits;
}

double ImeSession::progress() const {
  return _cells.isEmpty() ? 0.0 : static_cast<double>(_cursor) / _cells.size();
}

PracticeRecord ImeSession::makeRecord() const {
  // _finalMs is 0 until the last cell is filled, so an unfinished run would be recorded with no
  // duration.
  return PracticeRecord::make(_clock, PracticeMode::chinese, kLessonPrefix + _lesson->id,
                              _lesson->title + kTitleSuffix, static_cast<double>(_finalMs) / 1000.0,
                              rightCharacters(), _rightCommits, _wrongCommits);
}

void ImeSession::_ensureStarted() {
  if (!_startedAt) {
    _startedAt = _nowMs();
  }
}

qint64 ImeSession::_nowMs() const {
  return _clock.monotonicMicros() / 1000;
}
