/*
 * Lays out and paints one article card and runs its corner menu. Fonts, elided strings and
 * rectangles are gathered in a cached Layout, which paintContent fetches through layout() and
 * hands to the two painting helpers. sizeHint adds up the same heights that makeLayout steps
 * through, so a change to a gap or font size has to be made in both. A chosen menu action runs
 * from the event loop, after openMenu has returned.
 */
#include "controls/article_card.h"

#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QTextLayout>
#include <QTimer>

#include <cmath>

#include "controls/figure_texts.h"
#include "controls/library_card_style.h"
#include "controls/tap_button.h"
#include "theme/app_palette.h"
#include "theme/icons.h"
#include "theme/text_styles.h"
#include "theme/tokens.h"

namespace {

constexpr qreal kPadding = 16;
constexpr qreal kMenuButton = 28;
constexpr qreal kPreviewPad = 8;
constexpr qreal kPreviewRadius = 7;
constexpr int kPreviewLines = 2;

const QString kEditLabel = QStringLiteral("编辑文章");
// Also the key by which DangerEntryStyle recognises the entry to paint red, so the menu has to
// build that entry from this same constant.
const QString kDeleteLabel = QStringLiteral("删除文章");

// Rounds up, so a row is never shorter than its font; makeLayout, sizeHint and paintTexts all rely
// on getting the same figure from it.
qreal lineHeight(const QFont& font) {
  return std::ceil(QFontMetricsF(font).height());
}

// The round three-dot button in the card's corner.
class MoreButton final : public TapButton {
 public:
  explicit MoreButton(QWidget* parent) : TapButton(parent) {
    setFixedSize(static_cast<int>(kMenuButton), static_cast<int>(kMenuButton));
    setToolTip(QStringLiteral("更多操作"));
    setAccessibleName(QStringLiteral("更多操作"));
    // Makes Qt repaint the button when the pointer enters or leaves, which paintEvent needs
    // because it reads underMouse().
    setAttribute(Qt::WA_Hover);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    const AppPalette& palette = AppPalette::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    if (underMouse() || isDown()) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(palette.subtle);
      painter.drawEllipse(box);
    }
    drawIcon(painter, box, Icon::more, 16.1, underMouse() ? palette.text : palette.textMuted);
    paintFocusRing(painter, box, box.height() / 2);
  }
};

// The menu's style: the app's look, with the destructive entry lettered in red.
class DangerEntryStyle final : public QProxyStyle {
 public:
  // The proxy takes ownership of the Fusion style created here.
  DangerEntryStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuItem && item != nullptr && item->text == kDeleteLabel) {
      // The option arrives const, so the colour goes into a copy. Three text roles are set so that
      // the red does not hinge on which of them the base style paints with.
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
    : HoverCard(libraryCardStyle(), parent),
      _article(article),
      _bestSpeed(bestSpeed),
      _onEdit(std::move(onEdit)),
      _onDelete(std::move(onDelete)) {
  setOnTap(std::move(onTap));
  // The fixed vertical policy holds the card at sizeHint's height. makeLayout depends on that: it
  // takes only a width and never checks whether its rows fit.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  _menuButton = new MoreButton(this);
  _menuButton->setOnTap([this] { openMenu(); });
  updateAccessibleText();
}

QString ArticleCard::metaText() const {
  return QStringLiteral("我的文章 · ") + QString::number(_article.characterCount()) +
         QStringLiteral(" 字");
}

void ArticleCard::updateAccessibleText() {
  const QString speed = _bestSpeed ? QStringLiteral("最佳 ") + speedText(*_bestSpeed)
                                   : QStringLiteral("尚未练习");
  setAccessibleName(_article.title + QStringLiteral("，") + metaText() + QStringLiteral("，") +
                    speed);
  setAccessibleDescription(QStringLiteral("开始练习这篇文章"));
}

void ArticleCard::openMenu() {
  DangerEntryStyle style;  // outlives the menu that uses it
  QMenu menu(this);
  menu.setStyle(&style);
  QAction* edit = menu.addAction(kEditLabel);
  edit->setData(QStringLiteral("edit"));
  QAction* remove = menu.addAction(kDeleteLabel);
  remove->setData(QStringLiteral("delete"));
  // exec blocks in its own event loop until the menu closes and returns null when it was dismissed
  // without a choice. The menu opens 4 pixels below the button.
  QAction* chosen = menu.exec(_menuButton->mapToGlobal(QPoint(0, _menuButton->height() + 4)));
  if (chosen == nullptr) {
    return;
  }
  // Run the entry after the menu and the click that opened it have unwound: editing or
  // deleting rebuilds the article grid, and with it this card.
  const std::function<void()> action = chosen == edit ? _onEdit : _onDelete;
  if (action) {
    // With the card as context, the call is dropped if the card is destroyed before the timer
    // fires.
    QTimer::singleShot(0, this, action);
  }
}

// Works from top to bottom, with y as the upper edge of the next row. For a width of 320, inner is
// 288 and the title gets 288 - 28 - 6 = 254, which keeps it clear of the menu button.
ArticleCard::Layout ArticleCard::makeLayout(int width) const {
  Layout l;
  l.width = width;
  l.title = appText(this, 14.5, {.weight = 600});
  l.meta = appText(this, 11);
  l.preview = appText(this, 11.5);
  l.small = appText(this, 10);
  // The pixel size of the smallest font stands in for the text scale; layout() compares it to
  // notice that the fonts have changed.
  l.scale = pixelSizeF(l.small);

  const qreal inner = width - 2 * kPadding;
  qreal y = kPadding;
  l.titleRect = QRectF(kPadding, y, std::max<qreal>(0, inner - kMenuButton - 6),
                       std::max(lineHeight(l.title), kMenuButton));
  l.titleText =
      QFontMetricsF(l.title).elidedText(_article.title, Qt::ElideRight, l.titleRect.width());
  y += l.titleRect.height() + 2;

  l.metaRect = QRectF(kPadding, y, inner, lineHeight(l.meta));
  l.metaText = QFontMetricsF(l.meta).elidedText(metaText(), Qt::ElideRight, inner);
  y += l.metaRect.height() + 10;

  // Up to two lines of the preview, the second cut with an ellipsis when more follows.
  const qreal textWidth = std::max<qreal>(0, inner - 2 * kPreviewPad);
  const QString preview = _article.preview();
  QTextLayout text(preview, l.preview);
  text.beginLayout();
  for (int i = 0; i < kPreviewLines; ++i) {
    QTextLine line = text.createLine();
    if (!line.isValid()) {
      break;
    }
    // The width decides where the line breaks, so it must be set before textStart and textLength
    // are used and before the next line is created.
    line.setLineWidth(textWidth);
    const bool last = i == kPreviewLines - 1;
    // The last line takes all the remaining text rather than just what fits, since elidedText adds
    // an ellipsis only when its input is too wide. Earlier lines take exactly their own share.
    const QString part = last ? preview.mid(line.textStart())
                              : preview.mid(line.textStart(), line.textLength());
    l.previewLines.append(
        QFontMetricsF(l.preview).elidedText(part.trimmed(), Qt::ElideRight, textWidth));
  }
  text.endLayout();
  // Sized for two lines even when the preview fills fewer, so the card's height does not depend on
  // the article's text and sizeHint can work without it.
  l.previewBox = QRectF(kPadding, y, inner, kPreviewLines * lineHeight(l.preview) + 2 * kPreviewPad);
  y += l.previewBox.height() + 10;

  l.bottomRow = QRectF(kPadding, y, inner, std::max<qreal>(lineHeight(l.small), 16));
  return l;
}

const ArticleCard::Layout& ArticleCard::layout() {
  // The cached width starts at -1, so the first call builds the layout. Colours are not part of
  // the cache; the paint methods read the palette each time.
  if (_layout.width != width() || _layout.scale != pixelSizeF(appText(this, 10))) {
    _layout = makeLayout(width());
  }
  return _layout;
}

QSize ArticleCard::sizeHint() const {
  // Follows makeLayout row by row. With line heights of 20, 15, 16 and 14 for title, meta, preview
  // and small text: 16 + 28 + 2 + 15 + 10 + 32 + 16 + 10 + 16 + 16 = 161.
  const qreal height =
      kPadding + std::max(lineHeight(appText(this, 14.5, {.weight = 600})), kMenuButton) + 2 +
      lineHeight(appText(this, 11)) + 10 + kPreviewLines * lineHeight(appText(this, 11.5)) +
      2 * kPreviewPad + 10 + std::max<qreal>(lineHeight(appText(this, 10)), 16) + kPadding;
  return {320, static_cast<int>(std::ceil(height))};
}

QSize ArticleCard::minimumSizeHint() const {
  // A minimum width of 0 lets a layout squeeze the card; makeLayout clamps the title and preview
  // widths at 0 for that case. The height stays fixed.
  return {0, sizeHint().height()};
}

void ArticleCard::resizeEvent(QResizeEvent* event) {
  // The button is a child widget, so it is placed here and not in makeLayout. At width 320 it
  // lands at x = 320 - 16 - 28 + 6 = 282, y = 14, past the title's right edge at 270.
  _menuButton->move(width() - static_cast<int>(kPadding) - _menuButton->width() + 6,
                    static_cast<int>(kPadding) - 2);
  HoverCard::resizeEvent(event);
}

void ArticleCard::paintContent(QPainter& painter) {
  const Layout& l = layout();
  paintTexts(painter, l);
  paintBottomRow(painter, l);
}

void ArticleCard::paintTexts(QPainter& painter, const Layout& l) const {
  const AppPalette& palette = AppPalette::of(this);
  painter.setFont(l.title);
  painter.setPen(palette.text);
  painter.drawText(l.titleRect, Qt::AlignLeft | Qt::AlignVCenter, l.titleText);
  painter.setFont(l.meta);
  painter.setPen(palette.textMuted);
  painter.drawText(l.metaRect, Qt::AlignLeft | Qt::AlignVCenter, l.metaText);

  painter.setPen(Qt::NoPen);
  painter.setBrush(palette.subtle);
  painter.drawRoundedRect(l.previewBox, kPreviewRadius, kPreviewRadius);
  painter.setFont(l.preview);
  // The pen was switched off to fill the box without an outline, so it has to be set again before
  // text is drawn.
  painter.setPen(palette.textMuted);
  const qreal line = lineHeight(l.preview);
  QRectF box(l.previewBox.left() + kPreviewPad, l.previewBox.top() + kPreviewPad,
             l.previewBox.width() - 2 * kPreviewPad, line);
  for (const QString& text : l.previewLines) {
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
    box.translate(0, line);
  }
}

void ArticleCard::paintBottomRow(QPainter& painter, const Layout& l) const {
  const QRectF& row = l.bottomRow;
  if (_bestSpeed) {
    paintBestSpeed(painter, *this, row, row.left(), QStringLiteral("最佳 ") + speedText(*_bestSpeed));
  } else {
    painter.setFont(l.small);
    painter.setPen(AppPalette::of(this).textFaint);
    painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("尚未练习"));
  }
  paintStartHint(painter, *this, row, isHovered());
}
