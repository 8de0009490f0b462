#pragma once
// The column header of a stock table drawn as the app draws its own lists rather than
// as raised toolkit buttons: each caption in the muted text colour and a semibold
// weight, left-aligned, on no fill, over one hairline of the border colour. Colours
// are read at paint time, so it follows theme changes.

#include <QHeaderView>

class FlatHeaderView final : public QHeaderView {
  Q_OBJECT

 public:
  explicit FlatHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};
