/*
 * Lays out items with one routine, arrange, which measures only or also places: heightForWidth
 * runs it dry and setGeometry for real, so both wrap alike. Items that report themselves empty
 * take no space or gap. The layout owns its items until takeAt hands one out.
 */
#include "controls/common/flow_layout.h"

#include <QWidget>

#include <algorithm>

FlowLayout::FlowLayout(QWidget* parent, int horizontalGap, int verticalGap)
    : QLayout(parent), _horizontalGap(horizontalGap), _verticalGap(verticalGap) {
  setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
  while (QLayoutItem* item = takeAt(0)) {
    delete item;
  }
}

void FlowLayout::addItem(QLayoutItem* item) {
  _items.append(item);
}

int FlowLayout::count() const {
  return static_cast<int>(_items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const {
  return _items.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index) {
  return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const {
  return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::sizeHint() const {
  int width = 0;
  int height = 0;
  for (QLayoutItem* item : _items) {
    if (!item->isEmpty()) {
      width += item->sizeHint().width() + (width > 0 ? _horizontalGap : 0);
      height = std::max(height, item->sizeHint().height());
    }
  }
  return {width, height};
}

QSize FlowLayout::minimumSize() const {
  QSize size;
  for (QLayoutItem* item : _items) {
    size = size.expandedTo(item->minimumSize());
  }
  return size;
}

void FlowLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const {
  QList<QLayoutItem*> row;
  int x = rect.x();
  int y = rect.y();
  int rowHeight = 0;
  // A row is placed only once it is complete, because centring needs the height of its tallest
  // item.
  const auto placeRow = [&] {
    if (apply) {
      int left = rect.x();
      for (QLayoutItem* item : row) {
        const QSize size = item->sizeHint();
        item->setGeometry(QRect(QPoint(left, y + (rowHeight - size.height()) / 2), size));
        left += size.width() + _horizontalGap;
      }
    }
    row.clear();
  };
  for (QLayoutItem* item : _items) {
    if (item->isEmpty()) {
      continue;
    }
    const QSize size = item->sizeHint();
    // QRect::right() is x + width - 1, hence the + 1. At width 100 and gap 10, items of 45 and 45
    // share a row (55 + 45 = 100), while 45 and 46 wrap. A row's first item never wraps, however
    // wide.
    if (!row.isEmpty() && x + size.width() > rect.right() + 1) {
      placeRow();
      y += rowHeight + _verticalGap;
      x = rect.x();
      rowHeight = 0;
    }
    row.append(item);
    x += size.width() + _horizontalGap;
    rowHeight = std::max(rowHeight, size.height());
  }
  placeRow();
  return y + rowHeight - rect.y();
}
