/*
 * Asks a modal question about unsaved results and turns the dialog's result code into an Answer.
 * The two buttons end it with different codes, and ask() owns the dialog from creation to
 * deletion.
 */
#include "controls/shell/unsaved_close_question.h"

#include <QHBoxLayout>
#include <QPointer>

#include "controls/common/primary_button.h"
#include "controls/common/secondary_button.h"
#include "store/save_health.h"

namespace {

constexpr int kQuitCode = 2;  // beside Accepted (retry) and Rejected (stay)

QString explanation(const SaveHealth& health) {
  const std::optional<SaveProblem> problem = health.leadingProblem();
  QString text = problem ? describe(*problem) : QString();
  // The folder is named only when one is known, so no empty brackets appear.
  if (!health.folder().isEmpty())
    text += QStringLiteral("（数据文件夹 ") + health.folder() + QStringLiteral("）");
  return text + QStringLiteral("。现在退出，还没保存的成绩会丢失。");
}

}  // namespace

UnsavedCloseQuestion::UnsavedCloseQuestion(QWidget* context, const SaveHealth& health)
    : ModalDialog(context, QSize(460, 0)) {
  setObjectName(QStringLiteral("unsavedCloseQuestion"));
  const QString title = QStringLiteral("仍有成绩未保存");
  const QString message = explanation(health);
  QHBoxLayout* buttons = layOutQuestion(title, message);
  _quit = new SecondaryButton(QStringLiteral("仍然退出"), panel());
  _quit->setOnTap([this] { done(kQuitCode); });
  _retry = new PrimaryButton(QStringLiteral("重试"), panel());
  _retry->setOnTap([this] { accept(); });
  buttons->addWidget(_quit);
  buttons->addWidget(_retry);
  setInitialFocus(_retry);
}

UnsavedCloseQuestion::Answer UnsavedCloseQuestion::ask(QWidget* context,
                                                       const SaveHealth& health) {
  // exec() runs its own event loop, in which the dialog may be destroyed together with its parent.
  // The QPointer then becomes null and deleteLater() is skipped.
  QPointer<UnsavedCloseQuestion> question = new UnsavedCloseQuestion(context, health);
  const int result = question->exec();
  if (question)
    question->deleteLater();
  if (result == kQuitCode)
    return Answer::quit;
  // Any code other than quit or accept counts as staying, so closing the dialog in some other way
  // never quits.
  return result == QDialog::Accepted ? Answer::retry : Answer::stay;
}
