#pragma once
// One of the learner's own articles as a card: its title, "我的文章 · N 字", up to two
// lines of its text in a soft box and a bottom row with the best speed (or "尚未练习")
// and "开始". A click, Enter or Space starts it; the three-dot button in the corner
// ("更多操作") offers "编辑文章" and "删除文章", run once the menu has closed.

#include <functional>
#include <optional>

#include "controls/library/library_item_card.h"
#include "models/article.h"

class TapButton;

class ArticleCard final : public LibraryItemCard {
  Q_OBJECT

 public:
  ArticleCard(const CustomArticle& article, std::optional<double> bestSpeed,
              std::function<void()> onTap, std::function<void()> onEdit,
              std::function<void()> onDelete, QWidget* parent = nullptr);

  const CustomArticle& article() const { return _article; }
  TapButton* menuButton() const { return _menuButton; }

 protected:
  QString titleText() const override { return _article.title; }
  QString metaText() const override;
  QString previewText() const override { return _article.preview(); }
  QSizeF titleTrailingSize() const override;
  void paintTitleTrailing(QPainter& /*painter*/, const QRectF& /*box*/) const override {}
  void paintBottomRow(QPainter& painter, const QRectF& row) const override;
  void describe() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void openMenu();

  CustomArticle _article;
  std::function<void()> _onEdit;
  std::function<void()> _onDelete;
  TapButton* _menuButton = nullptr;
};
