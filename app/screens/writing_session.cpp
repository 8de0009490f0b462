/*
 * Signals from the title field and the writing area meet in _onEdited, which sets a due time and
 * restarts a single-shot timer. The timer leads to runDueSave, which asks the clock whether the
 * time has really come and then calls save. Changes made by code run under _applying and so are
 * not noted as edits. The entry is looked up in the store by id each time, so comparisons use what
 * the store holds now.
 */
#include "screens/writing_session.h"

#include <QLineEdit>
#include <QtMath>

#include "controls/writing/writing_area.h"
#include "services/clock.h"
#include "store/app_store.h"

WritingSession::WritingSession(Clock& clock, QPointer<AppStore> store, QLineEdit* title,
                               WritingArea* area, QObject* parent)
    : QObject(parent), _clock(clock), _store(std::move(store)), _title(title), _area(area) {
  _saveTimer.setSingleShot(true);
  connect(&_saveTimer, &QTimer::timeout, this, &WritingSession::runDueSave);

  const auto edited = [this] { _onEdited(); };
  connect(_title, &QLineEdit::textChanged, this, edited);
  connect(_title, &QLineEdit::cursorPositionChanged, this, edited);
  connect(_title, &QLineEdit::selectionChanged, this, edited);
  connect(_area, &QTextEdit::textChanged, this, edited);
  connect(_area, &QTextEdit::cursorPositionChanged, this, edited);
  connect(_area, &QTextEdit::selectionChanged, this, edited);
}

std::optional<WritingEntry> WritingSession::openEntry() const {
  if (!_store || _entryId.isEmpty())
    return std::nullopt;
  return _store->writingEntryByID(_entryId);
}

void WritingSession::open(const WritingEntry& entry) {
  _entryId = entry.id;
  _applying = true;
  _title->setText(entry.title);
  _area->replaceText(entry.text);
  _applying = false;
  // Unsaved typing in the previous entry loses its due time here, so a caller that wants it kept
  // calls save() first.
  _saveTimer.stop();
  _saveDue.reset();
  _savedAt = entry.updatedAt;
}

void WritingSession::close() {
  _entryId.clear();
  _applying = true;
  _title->clear();
  _area->replaceText(QString());
  _applying = false;
  _saveTimer.stop();
  _saveDue.reset();
  _savedAt.reset();
}

// Calls must not nest: the inner one clears the flag, and the rest of the outer change would count
// as edits.
void WritingSession::ignoringEdits(const std::function<void()>& change) {
  _applying = true;
  change();
  _applying = false;
}

void WritingSession::_onEdited() {
  if (_applying || _entryId.isEmpty() || _finished)
    return;
  // Each edit moves the due time on: edits at 1,000,000 and 1,400,000 µs leave one save due at
  // 2,000,000.
  _saveDue = _clock.monotonicMicros() + qint64(kAutosaveMs) * 1000;
  _saveTimer.start(kAutosaveMs);
  Q_EMIT changed();
}

void WritingSession::runDueSave() {
  if (!_saveDue)
    return;
  const qint64 left = *_saveDue - _clock.monotonicMicros();
  if (left > 0) {
    // The timer can fire before the clock reaches the due time. Rounding up turns 1,500 µs left
    // into 2 ms; rounding down would wake too early again.
    _saveTimer.start(int(qCeil(left / 1000.0)));
    return;
  }
  save();
}

void WritingSession::save() {
  _saveTimer.stop();
  _saveDue.reset();
  const std::optional<WritingEntry> entry = openEntry();
  if (!entry)
    return;
  const QString title = _title->text();
  const QString text = _area->writtenText();
  // A stored paragraph break of another kind ("\r\n", U+2029) reads back as "\n":
  // that alone is not an edit.
  if (entry->title == title && WritingArea::heldForm(entry->text) == text) {
    // Nothing was written, but the pending save is gone, so the desk still has to hear of it.
    if (!_finished)
      Q_EMIT changed();
    return;
  }
  const qint64 now = _clock.nowMicros();
  _store->saveWritingEntry(entry->copyWith(title, text, now));
  _savedAt = now;
  if (!_finished)
    Q_EMIT changed();
}

void WritingSession::finish() {
  // Set before save() so that the last save emits nothing.
  _finished = true;
  _saveTimer.stop();
  save();
  // The fields go after the desk's own members; nothing they say may reach the session.
  _title->disconnect(this);
  _area->disconnect(this);
}

bool WritingSession::isDirty() const {
  const std::optional<WritingEntry> entry = openEntry();
  return entry && (entry->title != _title->text() ||
                   WritingArea::heldForm(entry->text) != _area->writtenText());
}
