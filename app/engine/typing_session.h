#pragma once
// The engine behind every practice lesson. It walks through the units of one lesson,
// decides for each typed character whether it is accepted, counts keystrokes, keeps
// the running time (which stops while paused), reports progress and finally makes the
// practice record. Practice is blocking: a wrong key never moves the cursor, it is only
// counted and flashed for 300 ms. In the Chinese mode a character is typed as its
// toneless pinyin, letter by letter, and completes without a confirming key.
// It knows nothing of keys, widgets or storage. UI thread only; time comes from the
// Clock it is given, so owners and tests decide what "now" is.

#include <QObject>
#include <QString>

#include <optional>

#include "engine/key_tally.h"
#include "engine/mistake_tally.h"
#include "models/lesson.h"
#include "models/record.h"

class Clock;

enum class SessionPhase {
  ready,     // created or restarted; the clock has not started
  running,   // the clock runs
  paused,    // the clock is stopped by the learner
  finished,  // every unit is done; the time is frozen
};

enum class InputResult {
  correct,  // accepted
  wrong,    // rejected and counted
  ignored,  // nothing the lesson can use; nothing counted
};

class TypingSession : public QObject {
  Q_OBJECT

 public:
  // How long a wrong key keeps the error flash on.
  static constexpr int kFlashMs = 300;

  // `lesson` must not be null. The session reads the lesson and never changes it. The
  // clock must outlive the session. A lesson without any unit to type is finished at
  // once.
  TypingSession(LessonPtr lesson, const Clock& clock, QObject* parent = nullptr);
  ~TypingSession() override;

  // Feeds one typed character (the text one key produced). Returns what became of it.
  InputResult input(const QString& character);
  // Takes back the last pinyin letter of the current character (Chinese mode only).
  void backspace();
  void pause();
  void resume();
  void togglePause();
  // Back to the first unit with every counter cleared; a pending flash is dropped.
  void restart();
  // The same lesson typed another way (its units asking for other keys, as in a 双拼
  // scheme): takes `lesson` and starts over. It must have the units of the current one.
  void retype(LessonPtr lesson);
  // Marks the session disposed: no further notifications, pending timers do nothing.
  void dispose();

  // The end of an error flash. Every wrong key starts its own one-shot timer (a child
  // QTimer of the session) that calls this kFlashMs later with the flash token of that
  // key. A stale token (a later wrong key or a restart owns the flash) or a disposed
  // session does nothing, so rapid wrong keys keep the flash on until kFlashMs after
  // the last of them. Public so that tests can play the event loop without waiting.
  void expireFlash(int token);

  const LessonData& lesson() const { return *_lesson; }
  int index() const { return _index; }
  // The unit to be typed next; null once all are done.
  const PracticeUnit* currentUnit() const;
  const QString& pinyinBuffer() const { return _pinyinBuffer; }
  SessionPhase phase() const { return _phase; }
  bool errorFlash() const { return _errorFlash; }
  const std::optional<QString>& wrongCharacter() const { return _wrongCharacter; }
  int typedCount() const { return _typedCount; }
  int correctKeys() const { return _correctKeys; }
  int wrongKeys() const { return _wrongKeys; }
  bool finished() const { return _finished; }
  int flashToken() const { return _flashToken; }
  bool disposed() const { return _disposed; }

  // Seconds of running time so far, to the millisecond; frozen (at least 0.5) once
  // finished.
  double elapsed() const;
  // Units typed per minute; 0 during the first 0.8 s of typing.
  double speed() const;
  // Typed units over the lesson's typeable units, 0 … 1; 0 when there are none.
  double progress() const;
  // The current character is an upper-case letter that needs Shift (never in the
  // Chinese mode).
  bool needsShift() const;
  // The key to press next: the character itself outside the Chinese mode (Shift is
  // the keyboard's business), the next pinyin letter in it.
  std::optional<QString> nextKey() const;
  // The ordinal of the line holding the current unit; the last line once finished;
  // 0 for a lesson without lines.
  int currentLineID() const;
  // Where the cursor goes when the current unit is typed: past the units it passes over
  // (punctuation), to the lesson's unit count when that ends the lesson; the current index
  // once finished.
  int indexAfterCurrent() const;

  // The record of this run. Call once the session is finished.
  PracticeRecord makeRecord() const;
  // This run's keystrokes key by key; cleared by `restart`.
  const KeyTally& keyTally() const { return _keyTally; }
  // The characters or words this run mistyped; cleared by `restart`.
  const MistakeTally& mistakeTally() const { return _mistakeTally; }

 Q_SIGNALS:
  // After every change a view must show.
  void changed();

 private:
  void _reset();
  void _ensureStarted();
  void _skipAutoUnits();
  void _advance();
  void _finish();
  // Puts a wrong key, `typed` where the current unit's letters were due, down to the
  // character or word it belongs to.
  void _noteMistake(const QString& typed);
  void _flashError(const QString& character);
  void _notify();
  qint64 _nowMicros() const;
  qint64 _runningMs() const;

  LessonPtr _lesson;
  const Clock& _clock;
  int _characterCount = 0;

  int _index = 0;
  QString _pinyinBuffer;
  SessionPhase _phase = SessionPhase::ready;
  bool _errorFlash = false;
  std::optional<QString> _wrongCharacter;
  int _typedCount = 0;
  int _correctKeys = 0;
  int _wrongKeys = 0;
  bool _finished = false;
  qint64 _accumulatedMicros = 0;
  std::optional<qint64> _runningSince;  // monotonic microseconds
  qint64 _finalDurationMs = 0;
  int _flashToken = 0;
  bool _disposed = false;
  KeyTally _keyTally;
  MistakeTally _mistakeTally;
};
