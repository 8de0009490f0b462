#pragma once
// The question asked when the window is closed while results are still unsaved:
// "仍有成绩未保存", why and where, with "重试" (the safe answer, which has the focus)
// and "仍然退出". Escape or a click beside the panel leaves the window open without either.

#include "controls/common/modal_dialog.h"

class PrimaryButton;
class SaveHealth;
class SecondaryButton;

class UnsavedCloseQuestion final : public ModalDialog {
  Q_OBJECT

 public:
  enum class Answer { retry, quit, stay };

  UnsavedCloseQuestion(QWidget* context, const SaveHealth& health);

  // Shows the question modally over the window of `context` and returns the answer.
  static Answer ask(QWidget* context, const SaveHealth& health);

  PrimaryButton* retryButton() const { return _retry; }
  SecondaryButton* quitButton() const { return _quit; }

 private:
  PrimaryButton* _retry = nullptr;
  SecondaryButton* _quit = nullptr;
};
