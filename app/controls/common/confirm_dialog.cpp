#include "controls/common/confirm_dialog.h"

#include <QHBoxLayout>
#include <QPointer>

#include "controls/common/primary_button.h"
#include "controls/common/secondary_button.h"

ConfirmDialog::ConfirmDialog(QWidget* context, const QString& title, const QString& message,
                             const QString& confirmLabel, const QColor& confirmColor)
    : ModalDialog(context, QSize(420, 0)) {
  QHBoxLayout* buttons = layOutQuestion(title, message);
  _cancel = new SecondaryButton(QStringLiteral("取消"), panel());
  _cancel->setOnTap([this] { reject(); });
  _confirm = new PrimaryButton(confirmLabel, panel());
  _confirm->setColor(confirmColor);
  _confirm->setOnTap([this] { accept(); });
  buttons->addWidget(_cancel);
  buttons->addWidget(_confirm);
  // The safe answer has the focus, so a stray Enter or Space keeps the data.
  setInitialFocus(_cancel);
}

bool ConfirmDialog::ask(QWidget* context, const QString& title, const QString& message,
                        const QString& confirmLabel, const QColor& confirmColor) {
  QPointer<ConfirmDialog> dialog =
      new ConfirmDialog(context, title, message, confirmLabel, confirmColor);
  const bool yes = dialog->exec() == QDialog::Accepted;
  // The window may have closed while the question was open, taking the dialog along.
  if (dialog) {
    dialog->deleteLater();
  }
  return yes;
}
