/*
 * Adds to the library card what belongs to the learner's own article: a count in words or
 * characters, a menu button beside the title and the bottom row. A tap on the card goes to the
 * base class, while the button opens a menu whose choice runs the edit or delete callback from the
 * event loop, once openMenu() has returned. The menu gets its look from a style made for each
 * opening. Whether bestSpeed() holds a value decides both the accessible name and the bottom row.
 */
#include "controls/library/article_card.h"

#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QTimer>

#include "controls/common/figure_texts.h"
#include "controls/common/round_icon_button.h"
#include "data/english_article_lesson.h"
#include "theme/app_palette.h"
#include "theme/tokens.h"

namespace {

constexpr int kMenuButton = 28;

const QString kEditLabel = QStringLiteral("编辑文章");
// Serves as the menu entry's text and as the mark by which CardMenuStyle recognises it, so both
// must keep using this constant.
const QString kDeleteLabel = QStringLiteral("删除文章");

// The menu's style: the app's look with roomier entries, a frame in the line colour,
// and the destructive entry lettered in red.
class CardMenuStyle final : public QProxyStyle {
 public:
  CardMenuStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_MenuVMargin || metric == PM_MenuHMargin) {
      return 5;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    const QSize base = QProxyStyle::sizeFromContents(type, option, size, widget);
    // Only menu entries grow: one of 100 x 20 becomes 116 x 30.
    return type == CT_MenuItem ? base + QSize(16, 10) : base;
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_FrameMenu || element == PE_PanelMenu) {
      const AppPalette& palette = AppPalette::of(widget);
      painter->save();
      painter->setPen(palette.border);
      painter->setBrush(palette.card);
      // The half-pixel inset centres the one-pixel frame line on whole pixels and keeps it within
      // the option's rectangle.
      painter->drawRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5));
      painter->restore();
      return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuItem && item != nullptr && item->text == kDeleteLabel) {
      // The option is const, so the entry is recoloured in a copy. Three text roles are set so
      // that the result does not hang on which of them the base style reads.
      QStyleOptionMenuItem red(*item);
      const QColor color = ThemeTokens::red();
      for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        red.palette.setColor(role, color);
      }
      QProxyStyle::drawControl(element, &red, painter, widget);
      return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

}  // namespace

ArticleCard::ArticleCard(const CustomArticle& article, std::optional<double> bestSpeed,
                         std::function<void()> onTap, std::function<void()> onEdit,
                         std::function<void()> onDelete, QWidget* parent)
    : LibraryItemCard(std::move(onTap), 2, parent),
      _article(article),
      _onEdit(std::move(onEdit)),
      _onDelete(std::move(onDelete)) {
  // A child of the card, so the pointer needs no delete and the button does not outlive the card
  // its action captures.
  _menuButton = new RoundIconButton(Icon::more, 16.1, kMenuButton, QStringLiteral("更多操作"),
                                    RoundIconButton::Surface::card, this);
  _menuButton->setOnTap([this] { openMenu(); });
  // Comes before describe(), which reads the speed back through bestSpeed().
  setBestSpeed(bestSpeed);
  describe();
}

QString ArticleCard::metaText() const {
  // An English text is counted in words, as its lesson is.
  if (articleModeOf(_article.text) == PracticeMode::articles) {
    return QStringLiteral("我的文章 · 英文 · ") + QString::number(englishWordCount(_article.text)) +
           QStringLiteral(" 词");
  }
  return QStringLiteral("我的文章 · ") + QString::number(_article.characterCount()) +
         QStringLiteral(" 字");
}

void ArticleCard::describe() {
  const QString speed = bestSpeed() ? QStringLiteral("最佳 ") + speedText(*bestSpeed())
                                    : QStringLiteral("尚未练习");
  // The name is a snapshot; after a change of the best speed, describe() has to run again for the
  // name to match the painted row.
  setAccessibleName(_article.title + QStringLiteral("，") + metaText() + QStringLiteral("，") +
                    speed);
  setAccessibleDescription(QStringLiteral("开始练习这篇文章"));
}

QSizeF ArticleCard::titleTrailingSize() const {
  // The menu button's room; it sits a little into the padding so the dots line up with
  // the card's content edge.
  return {kMenuButton - 6.0, static_cast<qreal>(kMenuButton)};
}

void ArticleCard::resizeEvent(QResizeEvent* event) {
  const QRectF box = titleTrailingBox();
  // With the box ending at 300, the button starts at 300 - 28 + 6 = 278 and ends at 306. The 6 is
  // the same as in titleTrailingSize(), and the two must change together.
  _menuButton->move(static_cast<int>(box.right()) - kMenuButton + 6, static_cast<int>(box.top()));
  LibraryItemCard::resizeEvent(event);
}

void ArticleCard::openMenu() {
  CardMenuStyle style;  // outlives the menu that uses it
  QMenu menu(this);
  menu.setStyle(&style);
  QAction* edit = menu.addAction(kEditLabel);
  edit->setData(QStringLiteral("edit"));
  QAction* remove = menu.addAction(kDeleteLabel);
  remove->setData(QStringLiteral("delete"));
  // Blocks in a nested event loop until the menu closes, opening it 4 px below the button's lower
  // left corner. The result is null when the menu is dismissed without a choice.
  QAction* chosen = menu.exec(_menuButton->mapToGlobal(QPoint(0, _menuButton->height() + 4)));
  if (chosen == nullptr) {
    return;
  }
  // Run the entry after the menu and the click that opened it have unwound: editing or
  // deleting rebuilds the article grid, and with it this card.
  const std::function<void()> action = chosen == edit ? _onEdit : _onDelete;
  // Whatever is not the edit entry counts as delete, so a third entry would need a branch of its
  // own. An empty callback makes the choice do nothing.
  if (action) {
    // Passing the card as context drops the call if the card is destroyed before the timer fires.
    QTimer::singleShot(0, this, action);
  }
}

void ArticleCard::paintBottomRow(QPainter& painter, const QRectF& row) const {
  if (bestSpeed()) {
    // A stored speed is shown whatever its value, even 0, since only its presence is tested.
    paintBestSpeed(painter, row, row.left(), QStringLiteral("最佳 ") + speedText(*bestSpeed()));
  } else {
    painter.setFont(smallFont());
    painter.setPen(AppPalette::of(this).textFaint);
    painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("尚未练习"));
  }
  paintStartHint(painter, row);
}
