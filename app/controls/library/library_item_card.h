#pragma once
// The reading library's item cards (a poem, one of the learner's articles), laid out
// alike: a title row (with room at its right end for what the kind puts there), a meta
// line, a preview of up to a few lines in a soft box and a bottom row. The hover look
// (border to orange at 45 %, the shadow deepening) and the bottom row's parts (the
// best speed in teal, "开始" with an arrow in the accent while hovered) are shared;
// the texts are laid out again only when the width or the text scale changes. The
// whole card opens its item by a click, Enter or Space.

#include <QFont>
#include <QRectF>
#include <QStringList>

#include <functional>
#include <optional>

#include "controls/common/hover_card.h"

class LibraryItemCard : public HoverCard {
  Q_OBJECT

 public:
  void setBestSpeed(std::optional<double> bestSpeed);
  std::optional<double> bestSpeed() const { return _bestSpeed; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  static constexpr qreal kPadding = 16;

  LibraryItemCard(std::function<void()> onTap, int previewLines, QWidget* parent);

  // What the card shows; read when the layout is made.
  virtual QString titleText() const = 0;
  virtual QString metaText() const = 0;
  virtual QString previewText() const = 0;
  // Room kept at the right end of the title row, and the row's least height.
  virtual QSizeF titleTrailingSize() const = 0;
  virtual void paintTitleTrailing(QPainter& painter, const QRectF& box) const = 0;
  virtual void paintBottomRow(QPainter& painter, const QRectF& row) const = 0;
  // Names the card for screen readers from what it shows (the best speed included).
  virtual void describe() = 0;

  // The bottom row's parts: a lightning icon and `label` in teal from `left` (returns
  // the x after it), and "开始" with an arrow at the right end.
  qreal paintBestSpeed(QPainter& painter, const QRectF& row, qreal left,
                       const QString& label) const;
  void paintStartHint(QPainter& painter, const QRectF& row) const;
  QFont smallFont() const;
  QRectF titleTrailingBox() const;
  void paintContent(QPainter& painter) override;

 private:
  struct Layout {
    int width = -1;
    qreal scale = 0;
    QFont title, meta, preview;
    QRectF titleRect, trailingRect, metaRect, previewBox, bottomRow;
    QString titleText, metaText;
    QStringList previewLines;
  };

  QSize measure() const;
  const Layout& layout() const;
  Layout makeLayout(int width) const;
  void paintTexts(QPainter& painter, const Layout& layout) const;

  int _previewLines = 1;
  std::optional<double> _bestSpeed;
  mutable Layout _layout;
  mutable QSize _hint;
  mutable qreal _hintScale = 0;
};
