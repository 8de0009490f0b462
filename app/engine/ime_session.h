#pragma once
// The engine behind typing a lesson with the learner's own input method. The text is
// the lesson's characters (line breaks and spaces left out: an input method does not
// type them); what the input method commits is laid over it character by character,
// right or wrong, and Backspace takes the last committed character back. Unlike the
// key-by-key practice nothing blocks: a wrong character stays, marked, until the learner
// corrects it. The composition in progress (the preedit) is only held for showing.
// Figures: right characters per minute, accuracy over every committed character, and
// the number of corrections. The run ends when the last character of the text is filled.
// Widget-free and UI thread only; time comes from the Clock it is given.

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

#include "models/lesson.h"
#include "models/record.h"

class Clock;

class ImeSession : public QObject {
  Q_OBJECT

 public:
  // The lesson id prefix of a run typed with an input method: such a record is an
  // ordinary Chinese practice record of the lesson "ime:" + its id.
  static inline const QString kLessonPrefix = QStringLiteral("ime:");
  // The record title's suffix after the lesson title.
  static inline const QString kTitleSuffix = QStringLiteral(" · 输入法");

  // One character of the text and what was committed over it.
  struct Cell {
    QString expected;
    std::optional<QString> typed;
    bool right() const { return typed && *typed == expected; }
  };

  // `lesson` must not be null; the clock must outlive the session.
  ImeSession(LessonPtr lesson, const Clock& clock, QObject* parent = nullptr);

  // Text the input method committed: laid over the text from the cursor on, one
  // character (code point) after the other; what goes past the end is dropped.
  void commit(const QString& text);
  // The composition the input method shows now; empty when none.
  void setPreedit(const QString& preedit);
  // Takes back the last committed character; false when there is none.
  bool backspace();
  void restart();

  const LessonData& lesson() const { return *_lesson; }
  const QList<Cell>& cells() const { return _cells; }
  // The number of characters committed so far: the position of the next one.
  int cursor() const { return _cursor; }
  const QString& preedit() const { return _preedit; }
  bool started() const { return _startedAt.has_value(); }
  bool finished() const { return _finished; }

  int rightCharacters() const;
  int rightCommits() const { return _rightCommits; }
  int wrongCommits() const { return _wrongCommits; }
  int corrections() const { return _corrections; }
  // Seconds since the first composition or commit, to the millisecond; frozen once
  // finished (at least 0.5).
  double elapsed() const;
  // Right characters per minute (字/分); 0 during the first 0.8 s.
  double speed() const;
  // Right commits over all commits, in percent; 100 before any.
  double accuracy() const;
  double progress() const;

  // The record of this run: Chinese practice of "ime:" + the lesson id, characters the
  // right ones, errors the wrong commits. Call once finished.
  PracticeRecord makeRecord() const;

 Q_SIGNALS:
  void changed();

 private:
  void _ensureStarted();
  qint64 _nowMs() const;

  LessonPtr _lesson;
  const Clock& _clock;
  QList<Cell> _cells;
  int _cursor = 0;
  QString _preedit;
  std::optional<qint64> _startedAt;  // monotonic milliseconds
  qint64 _finalMs = 0;
  bool _finished = false;
  int _rightCommits = 0;
  int _wrongCommits = 0;
  int _corrections = 0;
};
