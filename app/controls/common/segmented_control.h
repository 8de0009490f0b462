#pragma once
// A row of choices of which exactly one holds: a soft strip (1-pixel border, the skin's
// control radius) with one segment per choice, icon and label side by side, 4 pixels
// apart. The selected segment is lifted onto the card colour with a faint shadow and
// drawn in the accent; the change of look animates over 150 ms. Each segment is a
// button of its own (Tab reaches it, arrows move to the next and choose it, Enter or
// Space choose it) with the label as its accessible name. A choice runs the action
// with the segment's index; the owner then shows the outcome with `setSelected`.

#include <QList>
#include <QWidget>

#include <functional>

#include "theme/icons.h"

class TapButton;

struct Segment {
  Icon icon;
  QString label;
};

class SegmentedControl final : public QWidget {
  Q_OBJECT

 public:
  SegmentedControl(const QList<Segment>& segments, QWidget* parent = nullptr);

  void setSelected(int index);
  int selected() const { return _selected; }
  void setOnSelect(std::function<void(int)> onSelect) { _onSelect = std::move(onSelect); }

  int count() const { return static_cast<int>(_buttons.size()); }
  TapButton* segment(int index) const { return _buttons.value(index); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<TapButton*> _buttons;
  int _selected = -1;
  std::function<void(int)> _onSelect;
};
