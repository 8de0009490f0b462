#pragma once
// A poem of the library as a card: its title with a capsule naming its form (tinted by
// the form), dynasty and author, the first line in a soft box, and a bottom row with
// the number of characters, the learner's best speed on it and "开始". Painted in one
// piece (the library shows hundreds of them); the text is laid out again only when the
// width or the text scale changes.

#include <QFont>
#include <QRectF>

#include <functional>

#include <optional>

#include "controls/hover_card.h"
#include "models/poem.h"

class PoemCard final : public HoverCard {
  Q_OBJECT

 public:
  PoemCard(PoemPtr poem, std::optional<double> bestSpeed, std::function<void()> onTap,
           QWidget* parent = nullptr);

  const PoemData& poem() const { return *_poem; }
  void setBestSpeed(std::optional<double> bestSpeed);
  std::optional<double> bestSpeed() const { return _bestSpeed; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintContent(QPainter& painter) override;

 private:
  struct Layout {
    int width = -1;
    qreal scale = 0;
    QFont title, capsule, meta, preview, small;
    QRectF titleRect, capsuleRect, metaRect, previewBox, bottomRow;
    QString titleText, metaText, previewText;
  };

  QColor _formTint() const;
  void updateAccessibleText();
  const Layout& layout();
  Layout makeLayout(int width) const;
  void paintHeader(QPainter& painter, const Layout& layout) const;
  void paintBottomRow(QPainter& painter, const Layout& layout) const;

  PoemPtr _poem;
  std::optional<double> _bestSpeed;
  Layout _layout;
};
