#pragma once
// The editing session of the writing desk: which entry is open in the desk's title
// field and writing area, and when what is typed there goes to the store. Every edit
// makes a save due kAutosaveMs after it (by the clock the session is given); a save
// writes the entry only when the fields differ from what the store holds, and the store
// queues the write for its own thread, so typing never waits for the disk. The desk
// shows what the session says through changed(). UI thread only.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>

#include "models/writing_entry.h"

class AppStore;
class Clock;
class QLineEdit;
class WritingArea;

class WritingSession final : public QObject {
  Q_OBJECT

 public:
  static constexpr int kAutosaveMs = 600;

  // `title` and `area` are the desk's fields; they must outlive the session.
  WritingSession(Clock& clock, QPointer<AppStore> store, QLineEdit* title, WritingArea* area,
                 QObject* parent = nullptr);

  // Puts `entry` into the fields; no save is pending after it. The caller refreshes
  // what it shows.
  void open(const WritingEntry& entry);
  // Empties the fields and leaves no entry open.
  void close();

  // Saves the open entry when its title or text differ from the fields.
  void save();
  // A save is waiting for a pause in the typing.
  bool savePending() const { return _saveDue.has_value(); }
  // Runs the pending save when its time has come by the clock (the timer calls it;
  // tests that drive the clock call it too).
  void runDueSave();
  // The last save as the desk goes away: after it, edits are not noted any more and
  // nothing is reported.
  void finish();

  const QString& entryId() const { return _entryId; }
  std::optional<WritingEntry> openEntry() const;
  // The fields differ from the open entry as the store holds it.
  bool isDirty() const;
  // When the open entry was last saved (wall-clock microseconds).
  const std::optional<qint64>& savedAt() const { return _savedAt; }

  // Runs `change` to the fields without it counting as an edit.
  void ignoringEdits(const std::function<void()>& change);

 Q_SIGNALS:
  // An edit was noted or a save ran: the save state and the fields' texts may differ.
  void changed();

 private:
  void _onEdited();

  Clock& _clock;
  QPointer<AppStore> _store;
  QLineEdit* _title = nullptr;
  WritingArea* _area = nullptr;
  QTimer _saveTimer;
  std::optional<qint64> _saveDue;  // monotonic microseconds
  std::optional<qint64> _savedAt;  // wall-clock microseconds
  QString _entryId;
  bool _applying = false;
  bool _finished = false;
};
