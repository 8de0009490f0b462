/*
 * Builds a modal question with a title, a wrapped message and two buttons, and turns the answer
 * into a bool. The buttons end the dialog through reject() or accept(), and ask() waits in exec()
 * for that result and then disposes of the dialog.
 */
#include "controls/confirm_dialog.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "controls/primary_button.h"
#include "controls/secondary_button.h"
#include "controls/text_line.h"

ConfirmDialog::ConfirmDialog(QWidget* context, const QString& title, const QString& message,
                             const QString& confirmLabel, const QColor& confirmColor)
    : ModalDialog(context, QSize(420, 0)) {
  setAccessibleName(title);
  setAccessibleDescription(message);
  QVBoxLayout* layout = panelLayout();
  layout->setContentsMargins(26, 24, 26, 22);
  // With no automatic spacing, the gaps are the explicit 10 below the title and 22 above the
  // buttons.
  layout->setSpacing(0);
  layout->addWidget(new TextLine(title, 16, 700, panel()));
  layout->addSpacing(10);
  auto* text = new TextLine(message, 12.5, 400, panel());
  text->setTone(TextLine::Tone::muted);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(text);
  layout->addSpacing(22);

  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(10);
  // The stretch takes the spare width and pushes both buttons to the right.
  buttons->addStretch(1);
  _cancel = new SecondaryButton(QStringLiteral("取消"), panel());
  _cancel->setOnTap([this] { reject(); });
  _confirm = new PrimaryButton(confirmLabel, panel());
  _confirm->setColor(confirmColor);
  _confirm->setOnTap([this] { accept(); });
  buttons->addWidget(_cancel);
  buttons->addWidget(_confirm);
  layout->addLayout(buttons);
  // The safe answer has the focus, so a stray Enter or Space keeps the data.
  setInitialFocus(_cancel);
}

bool ConfirmDialog::ask(QWidget* context, const QString& title, const QString& message,
                        const QString& confirmLabel, const QColor& confirmColor) {
  // QPointer turns null when the dialog is destroyed, which can happen while exec() runs its own
  // event loop.
  QPointer<ConfirmDialog> dialog =
      new ConfirmDialog(context, title, message, confirmLabel, confirmColor);
  // Any result other than Accepted, such as closing with Escape, counts as no.
  const bool yes = dialog->exec() == QDialog::Accepted;
  // The window may have closed while the question was open, taking the dialog along.
  if (dialog) {
    dialog->deleteLater();
  }
  return yes;
}
