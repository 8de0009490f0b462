#pragma once
// The strip under the title bar that tells the learner about a data file the program
// could not read at start and moved aside: "有一份记录文件无法读取，已另存为 …" with the
// name it now has, an "打开文件夹" button that opens the data folder, and "知道了" to put
// the notice away. For a records file it also offers "恢复可读的记录", which takes every
// record still readable in the moved file into the history and says how many. Each
// file is told once, in the order found; the next start no longer finds it. The save
// banner comes first: while it is shown, this strip waits. Its buttons are reached with
// Tab and pressed with Enter or Space; Escape inside it puts it away.

#include <QWidget>

#include <optional>

#include "store/store_files.h"

class AppStore;
class BannerButton;
class QAbstractButton;

class SetAsideNotice final : public QWidget {
  Q_OBJECT

 public:
  // Must be created below the application root (it reads the store).
  explicit SetAsideNotice(QWidget* parent);

  // The file being told about; none when there is nothing (more) to tell.
  std::optional<SetAsideFile> shownFile() const;
  // The line shown: the file's sentence, or what recovering it gave.
  const QString& message() const { return _message; }
  QAbstractButton* recoverButton() const;
  QAbstractButton* openFolderButton() const;
  QAbstractButton* dismissButton() const;

  // The name a learner knows the data file `name` by, as in "有一份记录文件无法读取".
  static QString fileKind(const QString& name);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void refresh();
  void recover();
  void openFolder();
  void dismiss();
  void layoutLine();

  AppStore& _store;
  BannerButton* _recoverButton = nullptr;
  BannerButton* _openFolderButton = nullptr;
  BannerButton* _dismissButton = nullptr;
  std::size_t _index = 0;   // into the store's set-aside files: the one shown
  bool _recovered = false;  // the shown file's records were taken in
  QString _outcome;         // what recovering or opening the folder gave; empty before
  QString _message;
  QRectF _iconBox;
  QRectF _textBox;
};
