#pragma once
// The last tile of the learner's articles: a quiet card (the card fill at 55 %) framed
// by an orange dashed border, with a plus in an orange circle, "添加文章" and
// "输入或粘贴中文内容". A click, Enter or Space opens the editor for a new article.
// The dashed outline is drawn once into a cached picture and redrawn only when its
// size or colour changes.

#include <QColor>
#include <QPixmap>

#include <functional>

#include "controls/common/hoverable.h"

class AddArticleCard final : public Hoverable {
  Q_OBJECT

 public:
  static constexpr qreal kRadius = 16;
  static constexpr int kMinimumHeight = 158;

  explicit AddArticleCard(std::function<void()> onTap, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The dashed outline of a rounded rectangle: 1.2 px wide, dashes of 6 and gaps of 4
  // measured along the outline from its start, the last dash cut at the end.
  static QPixmap paintDashedBorder(const QSize& size, qreal devicePixelRatio,
                                   const QColor& color);
  // How many times the outline has been drawn (for tests).
  int borderPaintCount() const { return _borderPaints; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QPixmap& dashedBorder();
  void paintContent(QPainter& painter) const;

  QPixmap _border;
  QColor _borderColor;
  int _borderPaints = 0;
};
