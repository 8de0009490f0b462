#pragma once
// A question the user must answer before something irreversible happens: a title, an
// explanation, "取消" and a confirming button in a warning hue, in a ModalDialog.
// Escape, a click beside the panel and "取消" answer no.

#include <QColor>


#include "controls/common/modal_dialog.h"

class PrimaryButton;
class SecondaryButton;

class ConfirmDialog final : public ModalDialog {
  Q_OBJECT

 public:
  ConfirmDialog(QWidget* context, const QString& title, const QString& message,
                const QString& confirmLabel, const QColor& confirmColor);

  // Shows the question modally over the window of `context`; true only when the user
  // chose the confirming button.
  static bool ask(QWidget* context, const QString& title, const QString& message,
                  const QString& confirmLabel, const QColor& confirmColor);

  PrimaryButton* confirmButton() const { return _confirm; }
  SecondaryButton* cancelButton() const { return _cancel; }

 private:
  PrimaryButton* _confirm = nullptr;
  SecondaryButton* _cancel = nullptr;
};
