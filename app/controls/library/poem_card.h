#pragma once
// A poem of the library as a card: its title with a capsule naming its form (tinted by
// the form), dynasty and author, the first line in a soft box and a bottom row with the
// number of characters, the learner's best speed on it and "开始". Painted in one piece:
// the library shows hundreds of them.

#include <functional>
#include <optional>

#include "controls/library/library_item_card.h"
#include "models/poem.h"

class PoemCard final : public LibraryItemCard {
  Q_OBJECT

 public:
  PoemCard(PoemPtr poem, std::optional<double> bestSpeed, std::function<void()> onTap,
           QWidget* parent = nullptr);

  const PoemData& poem() const { return *_poem; }

 protected:
  QString titleText() const override { return _poem->title; }
  QString metaText() const override { return _poem->meta(); }
  QString previewText() const override { return _poem->preview(); }
  QSizeF titleTrailingSize() const override;
  void paintTitleTrailing(QPainter& painter, const QRectF& box) const override;
  void paintBottomRow(QPainter& painter, const QRectF& row) const override;
  void describe() override;

 private:
  QColor _formTint() const;
  QFont capsuleFont() const;

  PoemPtr _poem;
};
