#pragma once
// The settings screen's "数据" card: the learner's data taken out and brought back.
// "备份全部数据…" writes every data file into one backup file, "从备份恢复…" checks a
// backup, shows what it holds and would change (RestorePreviewDialog) and merges it
// into the store, the export buttons write the records as a CSV table and the writing
// entries as text files, and "打开数据文件夹" shows the folder in the file manager. A
// line below the buttons says how the last action went. Where files are chosen and
// whether the preview is confirmed go through replaceable functions, so tests drive
// every action without a system dialog.

#include "controls/common/app_card.h"

#include <functional>

class RestorePreviewDialog;
class TapButton;
class TextLine;

class DataSection final : public AppCard {
  Q_OBJECT

 public:
  enum class Choice { backupFile, restoreFile, csvFile, writingFolder };
  // Returns the chosen path, or the empty text when the learner cancelled.
  using Chooser = std::function<QString(Choice choice, const QString& suggestedName)>;
  // Returns true to restore.
  using Confirmer = std::function<bool(RestorePreviewDialog& dialog)>;

  // Must be created below the application root (it reads the store).
  explicit DataSection(QWidget* parent);

  void setChooser(Chooser chooser) { _choose = std::move(chooser); }
  void setConfirmer(Confirmer confirm) { _confirm = std::move(confirm); }

  // The actions, as the buttons run them.
  void backUp();
  void restore();
  void exportRecords();
  void exportWriting();
  void openDataFolder();

  TapButton* backupButton() const { return _backup; }
  TapButton* restoreButton() const { return _restore; }
  TapButton* exportRecordsButton() const { return _exportRecords; }
  TapButton* exportWritingButton() const { return _exportWriting; }
  TapButton* openFolderButton() const { return _openFolder; }
  // The outcome of the last action; empty before the first.
  TextLine* statusLine() const { return _status; }

 private:
  void showStatus(bool ok, const QString& message);

  Chooser _choose;
  Confirmer _confirm;
  TapButton* _backup = nullptr;
  TapButton* _restore = nullptr;
  TapButton* _exportRecords = nullptr;
  TapButton* _exportWriting = nullptr;
  TapButton* _openFolder = nullptr;
  TextLine* _status = nullptr;
};
