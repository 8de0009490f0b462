#include "controls/common/notice_dialog.h"

#include <QHBoxLayout>
#include <QPointer>

#include "controls/common/primary_button.h"

NoticeDialog::NoticeDialog(QWidget* context, const QString& title, const QString& message)
    : ModalDialog(context, QSize(420, 0)) {
  QHBoxLayout* buttons = layOutQuestion(title, message);
  _ok = new PrimaryButton(QStringLiteral("知道了"), panel());
  _ok->setOnTap([this] { accept(); });
  buttons->addWidget(_ok);
  setInitialFocus(_ok);
}

void NoticeDialog::show(QWidget* context, const QString& title, const QString& message) {
  QPointer<NoticeDialog> dialog = new NoticeDialog(context, title, message);
  dialog->exec();
  // The window may have closed while the message was open, taking the dialog along.
  if (dialog) {
    dialog->deleteLater();
  }
}
