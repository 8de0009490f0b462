#pragma once
// The question before a restore: what the chosen backup holds (when it was made, its
// records with their date range, articles, writing entries, key statistics, settings),
// what restoring it would change here, and whether the backup's settings are taken
// too (a switch, shown only when the backup has settings; off by default). "恢复"
// confirms, "取消" and Escape answer no. The dialog knows nothing of the store: it asks
// `preview` again whenever the switch changes.

#include <functional>

#include "controls/common/modal_dialog.h"
#include "store/backup/restore_plan.h"

class PrimaryButton;
class QVBoxLayout;
class SecondaryButton;
class TextLine;
class ToggleSwitch;

class RestorePreviewDialog final : public ModalDialog {
  Q_OBJECT

 public:
  using Preview = std::function<RestorePreview(bool includeSettings)>;

  RestorePreviewDialog(QWidget* context, Preview preview);

  bool includeSettings() const { return _includeSettings; }
  void setIncludeSettings(bool include);

  ToggleSwitch* settingsSwitch() const { return _settings; }
  PrimaryButton* confirmButton() const { return _confirm; }
  SecondaryButton* cancelButton() const { return _cancel; }
  // The lines shown, backup first, then the changes.
  QStringList shownLines() const;

 private:
  void showPreview();

  Preview _preview;
  bool _includeSettings = false;
  QList<TextLine*> _backupLines;
  QVBoxLayout* _changes = nullptr;
  QList<TextLine*> _changeLines;
  ToggleSwitch* _settings = nullptr;
  PrimaryButton* _confirm = nullptr;
  SecondaryButton* _cancel = nullptr;
};
