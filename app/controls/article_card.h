#pragma once
// One of the learner's own articles as a card: its title, "我的文章 · N 字", up to two
// lines of its text in a soft box and a bottom row with the best speed (or "尚未练习")
// and "开始". A click, Enter or Space starts it; the three-dot button in the corner
// ("更多操作") offers "编辑文章" and "删除文章", run once the menu has closed.

#include <QFont>
#include <QRectF>

#include <functional>

#include <optional>

#include "controls/hover_card.h"
#include "models/article.h"

class TapButton;

class ArticleCard final : public HoverCard {
  Q_OBJECT

 public:
  ArticleCard(const CustomArticle& article, std::optional<double> bestSpeed,
              std::function<void()> onTap, std::function<void()> onEdit,
              std::function<void()> onDelete, QWidget* parent = nullptr);

  const CustomArticle& article() const { return _article; }
  TapButton* menuButton() const { return _menuButton; }
  std::optional<double> bestSpeed() const { return _bestSpeed; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintContent(QPainter& painter) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Layout {
    int width = -1;
    qreal scale = 0;
    QFont title, meta, preview, small;
    QRectF titleRect, metaRect, previewBox, bottomRow;
    QString titleText, metaText;
    QStringList previewLines;
  };

  void openMenu();
  void updateAccessibleText();
  QString metaText() const;
  const Layout& layout();
  Layout makeLayout(int width) const;
  void paintTexts(QPainter& painter, const Layout& layout) const;
  void paintBottomRow(QPainter& painter, const Layout& layout) const;

  CustomArticle _article;
  std::optional<double> _bestSpeed;
  std::function<void()> _onEdit;
  std::function<void()> _onDelete;
  TapButton* _menuButton = nullptr;
  Layout _layout;
};
