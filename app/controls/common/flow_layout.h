#pragma once
// Items in rows that wrap when the width runs out, left to right, each at its size
// hint, with one gap between items and another between rows; vertically centred in
// their row. Answers height-for-width so it can sit in vertical layouts.

#include <QLayout>

class FlowLayout final : public QLayout {
 public:
  FlowLayout(QWidget* parent, int horizontalGap, int verticalGap);
  ~FlowLayout() override;

  void addItem(QLayoutItem* item) override;
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Places the items (when `apply`) and returns the height used.
  int arrange(const QRect& rect, bool apply) const;

  QList<QLayoutItem*> _items;
  int _horizontalGap = 0;
  int _verticalGap = 0;
};
