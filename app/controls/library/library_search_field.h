#pragma once
// The poem library's search box, 232 pixels wide: a search icon, a one-line field with
// the hint "搜索诗名、作者、诗句或拼音" (input methods welcome) and, while it holds text, a
// clear button ("清空搜索") that empties it. `textChanged` follows every committed
// change.

#include <QWidget>

class QLineEdit;
class TapButton;
class TextFieldBox;

class LibrarySearchField final : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 232;
  static constexpr int kHeight = 36;

  explicit LibrarySearchField(QWidget* parent = nullptr);

  QLineEdit* lineEdit() const { return _edit; }
  TapButton* clearButton() const { return _clear; }
  QString text() const;

 Q_SIGNALS:
  void textChanged(const QString& text);

 private:
  TextFieldBox* _box = nullptr;
  QLineEdit* _edit = nullptr;
  TapButton* _clear = nullptr;
};
