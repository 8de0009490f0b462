/*
 * Builds a modal warning from the state of the saves and turns the button pressed into a yes or no
 * about quitting.
 */
#include "controls/unsaved_close_question.h"

#include <QAbstractButton>
#include <QPushButton>

#include "store/save_health.h"
#include "theme.h"

UnsavedCloseQuestion::UnsavedCloseQuestion(const SaveHealth& health, QWidget* parent)
    : QMessageBox(parent) {
  setObjectName(QStringLiteral("unsavedCloseQuestion"));
  setIcon(QMessageBox::Warning);
  setWindowTitle(QStringLiteral("键织"));
  setText(QStringLiteral("仍有成绩未保存"));
  const std::optional<SaveProblem> problem = health.leadingProblem();
  QString detail = problem ? describe(*problem) : QString();
  if (!health.folder().isEmpty())
    detail += QStringLiteral("（数据文件夹 ") + health.folder() + QStringLiteral("）");
  detail += QStringLiteral("。\n现在退出，还没保存的成绩会丢失。");
  setInformativeText(detail);
  setPalette(Theme::instance().qtPalette());

  QPushButton* retry = addButton(QStringLiteral("重试"), QMessageBox::AcceptRole);
  retry->setObjectName(QStringLiteral("closeRetryButton"));
  QPushButton* quit = addButton(QStringLiteral("仍然退出"), QMessageBox::DestructiveRole);
  quit->setObjectName(QStringLiteral("closeQuitButton"));
  // Enter and Escape both land on the retry button, so closing the box without a clear choice does
  // not quit.
  setDefaultButton(retry);
  setEscapeButton(retry);
  _retry = retry;
  _quit = quit;
}

bool UnsavedCloseQuestion::askQuitAnyway() {
  // exec() returns only once the box is closed; with custom buttons its result is no use, so the
  // clicked button is compared with the stored pointer.
  exec();
  return clickedButton() == _quit;
}
