#pragma once
// A message the user only acknowledges, such as why a file could not be used: a title,
// the explanation and one "知道了" button, in a ModalDialog. Escape closes it too.

#include "controls/common/modal_dialog.h"

class PrimaryButton;

class NoticeDialog final : public ModalDialog {
  Q_OBJECT

 public:
  NoticeDialog(QWidget* context, const QString& title, const QString& message);

  // Shows the message modally over the window of `context` until it is acknowledged.
  static void show(QWidget* context, const QString& title, const QString& message);

  PrimaryButton* okButton() const { return _ok; }

 private:
  PrimaryButton* _ok = nullptr;
};
