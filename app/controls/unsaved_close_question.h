#pragma once
// The question asked when the window is closed while results are still unsaved:
// "仍有成绩未保存", why and where, with "重试" (the default, also Escape: the safe
// choice) and "仍然退出". Styled by the application's theme like every stock dialog.

#include <QMessageBox>

class SaveHealth;

class UnsavedCloseQuestion final : public QMessageBox {
  Q_OBJECT

 public:
  UnsavedCloseQuestion(const SaveHealth& health, QWidget* parent);

  // Shows the question and waits for the answer: true for "仍然退出".
  bool askQuitAnyway();

  QAbstractButton* retryButton() const { return _retry; }
  QAbstractButton* quitButton() const { return _quit; }

 private:
  QAbstractButton* _retry = nullptr;
  QAbstractButton* _quit = nullptr;
};
