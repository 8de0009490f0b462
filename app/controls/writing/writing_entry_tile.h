#pragma once
// One writing entry in the desk's list: its title, a two-line preview and the count
// and time of its last change, in a rounded box that is tinted green while selected
// and soft while hovered (120 ms). A tap opens the entry; the delete icon, shown while
// hovered, selected or focused, asks to delete it. Tab reaches the tile (Enter or
// Space opens, Delete asks to delete) and then its delete icon.

#include "controls/common/tap_button.h"
#include "models/writing_entry.h"

class AnimatedFlag;

class WritingEntryTile final : public TapButton {
  Q_OBJECT

 public:
  explicit WritingEntryTile(const WritingEntry& entry, QWidget* parent = nullptr);

  void setEntry(const WritingEntry& entry);
  const WritingEntry& entry() const { return _entry; }
  void setSelected(bool selected);
  bool isSelected() const { return _selected; }
  void setOnDelete(std::function<void()> onDelete);
  TapButton* deleteButton() const { return _delete; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void updateDeleteButton();
  void updateAccessibleText();
  QFont titleFont() const;
  QFont previewFont() const;
  QFont metaFont() const;
  QString metaText() const;

  WritingEntry _entry;
  bool _selected = false;
  bool _hovered = false;
  AnimatedFlag* _hover = nullptr;
  AnimatedFlag* _select = nullptr;
  TapButton* _delete = nullptr;
};
