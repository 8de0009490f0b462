#pragma once
// The free-writing desk: the user's writing entries in a list on the left, the open
// one on a sheet of paper on the right (squared Chinese paper, composition squares,
// letter paper or blank), with the choice of paper, font and size, the guide to
// writing on squares and a line that points out a writing habit the rules forbid.
// Everything typed is saved 600 ms after the last change (by the clock the screen is
// given, through its WritingSession), and at once when another entry is opened or
// created and when the screen goes away. UI thread only.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "controls/writing/paper_output.h"
#include "controls/writing/paper_print_dialog.h"
#include "models/writing_entry.h"
#include "models/writing_paper.h"
#include "screens/writing_choice_rows.h"
#include "screens/writing_entry_tiles.h"
#include "screens/writing_session.h"

class AppStore;
class Clock;
class DeskIconButton;
class PaperEditor;
class PrimaryButton;
class QLineEdit;
class QStackedLayout;
class WritingArea;
class WritingChoiceChip;
class WritingEntryTile;

class FreeTypingScreen final : public QWidget {
  Q_OBJECT

 public:
  // Must be created below the application root (it reads the store).
  explicit FreeTypingScreen(QWidget* parent, Clock* clock = nullptr);
  ~FreeTypingScreen() override;

  static constexpr int kAutosaveMs = WritingSession::kAutosaveMs;

  using SizeOption = WritingChoiceRows::SizeOption;
  static const QList<SizeOption>& sizeOptions();

  // The desk's operations, as its buttons, tiles and chips run them.
  void newEntry();
  void selectEntry(const WritingEntry& entry);
  void deleteEntry(const WritingEntry& entry);
  void continueWriting();
  // Saves the open entry when its title or text differ from the fields.
  void save();
  // Asks for the sheet's options ("打印…", "导出 PDF…") and prints the open entry or
  // blank sheets, or writes them as a PDF.
  void putOnPaper(PaperPrintDialog::Purpose purpose);
  // Where the sheets go, with its questions (tests replace them).
  PaperOutput& paperOutput() { return _paperOutput; }

  // A save is waiting for a pause in the typing.
  bool savePending() const;
  // Runs the pending save when its time has come by the clock (the timer calls it;
  // tests that drive the clock call it too).
  void runDueSave();

  const QString& entryId() const;
  bool isDirty() const;
  int characterCount() const;
  int lineCount() const;
  // The texts the title row and the status line show.
  QString saveStatusText() const;
  QString statusLineText() const;
  bool showsEmptyState() const;

  QLineEdit* titleField() const { return _titleField; }
  WritingArea* writingArea() const;
  PaperEditor* paperEditor() const { return _paper; }
  const QList<WritingChoiceChip*>& paperChips() const { return _choices->paperChips(); }
  const QList<WritingChoiceChip*>& fontChips() const { return _choices->fontChips(); }
  const QList<WritingChoiceChip*>& sizeChips() const { return _choices->sizeChips(); }
  const QList<WritingEntryTile*>& entryTiles() const { return _entryTiles->tiles(); }
  QWidget* printButton() const { return _printButton; }
  QWidget* pdfButton() const { return _pdfButton; }

  // Replaces the question asked before an entry is deleted (tests answer it).
  void setConfirmDelete(std::function<bool(const WritingEntry&)> confirm);

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  QWidget* buildHeader();
  QWidget* buildPaperButtons(QWidget* parent);
  QWidget* buildEmptyState();
  QWidget* buildWorkspace();
  QWidget* buildEntryList();
  QWidget* buildEditor();

  void _applyEntry(const WritingEntry& entry);
  void _clearEditor();
  void _continueWriting();
  void _resetScroll();
  int _characterCount() const;
  int _lineCount() const;

  // Refreshes everything shown from the store and the fields.
  void refresh();
  void refreshPaper();
  void refreshStatus();

  Clock& _clock;
  QPointer<AppStore> _store;
  std::unique_ptr<WritingSession> _session;
  bool _initialized = false;
  bool _disposing = false;
  std::function<bool(const WritingEntry&)> _confirmDelete;
  PaperOutput _paperOutput{this};

  // What the paper was last laid out for.
  std::optional<PaperMetrics> _shownMetrics;
  QString _shownFont;

  QStackedLayout* _pages = nullptr;
  QWidget* _workspace = nullptr;
  QWidget* _emptyState = nullptr;
  QWidget* _countPill = nullptr;
  QWidget* _entryCount = nullptr;
  QWidget* _addButton = nullptr;
  QList<PrimaryButton*> _greenButtons;
  QWidget* _printButton = nullptr;
  QWidget* _pdfButton = nullptr;
  std::unique_ptr<WritingEntryTiles> _entryTiles;
  QLineEdit* _titleField = nullptr;
  QWidget* _saveStatus = nullptr;
  QWidget* _counts = nullptr;
  QWidget* _statusIcon = nullptr;
  QWidget* _statusText = nullptr;
  PaperEditor* _paper = nullptr;
  std::unique_ptr<WritingChoiceRows> _choices;
};
