#pragma once
// The strip under the title bar that tells the learner their results cannot be saved
// right now: "成绩暂时无法保存", the reason and the data folder in one line, and a
// "重试" button. It follows the store's save health: shown while anything is unsaved
// (or the data folder is unusable), gone as soon as everything is saved again. It is
// not modal; the retry button is reached with Tab. While a retry runs the button
// waits for its end.

#include <QWidget>

class AppStore;
class QAbstractButton;

class SaveBanner final : public QWidget {
  Q_OBJECT

 public:
  // Must be created below the application root (it reads the store).
  explicit SaveBanner(QWidget* parent);

  // The line shown: "成绩暂时无法保存：" + reason + "　数据文件夹 " + folder; empty
  // while everything is saved.
  QString message() const;
  QAbstractButton* retryButton() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void refresh();
  void retry();
  void layoutLine();
  void paintLine(QPainter& painter) const;

  AppStore& _store;
  QWidget* _retryButton = nullptr;
  bool _retrying = false;
  QString _reason;
  QString _folder;
  // The line's pieces as laid out for the current width.
  QString _shownFolder;
  QRectF _iconBox;
  QRectF _titleBox;
  QRectF _reasonBox;
  QRectF _folderBox;
};
