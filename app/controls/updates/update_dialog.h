#pragma once
// The question the root shell asks when the check at start-up finds a new release:
// "键织 vX 可用", the running version, the release notes as a list (or a plain
// recommendation when there are none), and three answers: "跳过此版本", "暂不更新" and
// "下载更新". Escape and a click beside the panel, like "暂不更新", decide nothing.
// Shown inside the window, like every dialog of the application.

#include <QStringList>

#include "controls/common/modal_dialog.h"

class PrimaryButton;
class SecondaryButton;

class UpdateDialog final : public ModalDialog {
  Q_OBJECT

 public:
  // How the dialog was closed; the dialog's result code.
  enum Choice { later = QDialog::Rejected, download = QDialog::Accepted, skip = 2 };

  UpdateDialog(QWidget* context, const QString& version, const QString& runningVersion,
               const QString& notes);

  // The notes split into lines, each trimmed, empty ones dropped.
  static QStringList noteLines(const QString& notes);

  SecondaryButton* skipButton() const { return _skip; }
  SecondaryButton* laterButton() const { return _later; }
  PrimaryButton* downloadButton() const { return _download; }

 private:
  QWidget* makeNotes(const QStringList& lines);

  SecondaryButton* _skip = nullptr;
  SecondaryButton* _later = nullptr;
  PrimaryButton* _download = nullptr;
};
